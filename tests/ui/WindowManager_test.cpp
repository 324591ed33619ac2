// The window manager: the stack, windows retired and destroyed one frame later, the delayed
// message queue, and the covered / uncovered messages.
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>

#include <functional>
#include <string>
#include <vector>

#include "base/Utils.h"

namespace {

using EventLog = std::vector<std::string>;

// Writes everything that happens to it into the log; handlers can be scripted per test.
class ScriptedWindow : public Window {
 public:
  ScriptedWindow(std::string name, EventLog& log) : m_sName(std::move(name)), m_Log(log) {}
  ~ScriptedWindow() override { m_Log.push_back(m_sName + " destroyed"); }

  void Update(float fDeltaTime) override {
    // %g drops trailing zeros, so a step of 0.25f is logged as "0.25", the form the expected logs
    // use.
    m_Log.push_back(FormatString("%s update %g", m_sName.c_str(), fDeltaTime));
    if (onUpdate) onUpdate();
  }
  void Draw() override { m_Log.push_back(m_sName + " draw"); }
  void Input(const DeviceInput&, const PadInput&, const StepInput&) override { m_Log.push_back(m_sName + " input"); }
  void HandleMessage(int message) override {
    m_Log.push_back(FormatString("%s message %d", m_sName.c_str(), message));
    // Runs after the entry is logged, so whatever the script triggers appears behind the message
    // that caused it.
    if (onMessage) onMessage(message);
  }

  std::function<void()> onUpdate;
  std::function<void(int)> onMessage;

 private:
  std::string m_sName;
  EventLog& m_Log;
};

class WindowManagerTest : public testing::Test {
 protected:
  // The caller owns the result and has to hand it to a manager in a unique_ptr. The raw pointer is
  // returned so that a test can still script the window's handlers afterwards, which is valid only
  // until the window's "destroyed" entry.
  ScriptedWindow* Make(const char* name) { return new ScriptedWindow(name, m_Log); }

  // What happened since the last call.
  EventLog Take() {
    EventLog taken;
    // The swap leaves the log empty, so each expectation covers only the events since the previous
    // Take.
    taken.swap(m_Log);
    return taken;
  }

  EventLog m_Log;  // declared first: the windows still write to it while the manager goes
  WindowManager m_Manager;
};

// Message 2 shows that the frame which destroys A costs no message time: 0.75 falls to 0.5 in the
// first frame, stays there in the second, falls to 0.25 in the third and reaches 0 in the fourth,
// where B, by then on top, receives it.
TEST_F(WindowManagerTest, WindowReplacingItselfIsDestroyedNextFrameWhichDoesNothingElse) {
  ScriptedWindow* a = Make("A");
  m_Manager.SetNewWindow(std::unique_ptr<Window>(a));
  a->onMessage = [&](int message) {
    if (message == 1) m_Manager.SetNewWindow(std::unique_ptr<Window>(Make("B")));
  };
  m_Manager.SendMessageToTopWindow(1, 0);
  m_Manager.SendMessageToTopWindow(2, 0.75f);

  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"A update 0.25", "A message 1"}));  // A lives on until next frame
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"A destroyed"}));  // no update, no message, no time passes
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"B update 0.25"}));
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"B update 0.25", "B message 2"}));
}

TEST_F(WindowManagerTest, TwoSetNewWindowsInOneFrameRetireBothOldStacks) {
  m_Manager.SetNewWindow(std::unique_ptr<Window>(Make("A")));
  m_Manager.AddWindow(std::unique_ptr<Window>(Make("A2")));
  m_Manager.SetNewWindow(std::unique_ptr<Window>(Make("B")));
  // B is retired without ever having been updated. It joins A and A2 rather than replacing them,
  // and all three go in the next Update, in the order they were retired.
  m_Manager.SetNewWindow(std::unique_ptr<Window>(Make("C")));
  EXPECT_EQ(m_Manager.GetNumWindows(), 1);
  Take();

  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"A destroyed", "A2 destroyed", "B destroyed"}));
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"C update 0.25"}));
}

TEST_F(WindowManagerTest, DelayedMessageArrivesAtTheAccumulatedTimeToWhoeverIsOnTopThen) {
  m_Manager.SetNewWindow(std::unique_ptr<Window>(Make("A")));
  // 1.5 s is six steps of 0.25, so five frames leave 0.25 and the sixth delivers. Steps and delays
  // are binary fractions, which floats add and subtract exactly; a step such as 0.1f could shift
  // the delivery by a frame.
  m_Manager.SendMessageToTopWindow(7, 1.5f);
  for (int frame = 1; frame <= 5; ++frame) {
    m_Manager.Update(0.25f);
    EXPECT_EQ(Take(), (EventLog{"A update 0.25"})) << "frame " << frame;
  }
  m_Manager.AddWindow(std::unique_ptr<Window>(Make("B")));
  // 5 is MSG_COVERED, sent to A by AddWindow itself; the queued message 7 is untouched and goes to
  // B, since the receiver is chosen at delivery.
  EXPECT_EQ(Take(), (EventLog{"A message 5"}));
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"A update 0.25", "B update 0.25", "B message 7"}));
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"A update 0.25", "B update 0.25"}));
}

TEST_F(WindowManagerTest, MessagesDueInOneFrameArriveInSendOrder) {
  m_Manager.SetNewWindow(std::unique_ptr<Window>(Make("A")));
  m_Manager.SendMessageToTopWindow(1, 0.5f);
  m_Manager.SendMessageToTopWindow(4, 0.75f);
  m_Manager.SendMessageToTopWindow(2, 0.25f);
  m_Manager.SendMessageToTopWindow(3, 0);
  // One step of 0.5 makes 1, 2 and 3 due together, with 0, -0.25 and -0.5 left. They arrive as
  // sent, not sorted by due time, while 4 keeps 0.25 for the next frame.
  m_Manager.Update(0.5f);
  EXPECT_EQ(Take(), (EventLog{"A update 0.5", "A message 1", "A message 2", "A message 3"}));
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"A update 0.25", "A message 4"}));
}

TEST_F(WindowManagerTest, MessagesSentDuringTheFrameLoseThatFramesTimeToo) {
  ScriptedWindow* a = Make("A");
  m_Manager.SetNewWindow(std::unique_ptr<Window>(a));
  bool bSentFromUpdate = false;
  a->onUpdate = [&] {
    // Sent only once; otherwise every frame would start the chain of messages again and the second
    // log would not be just message 4.
    if (!bSentFromUpdate) m_Manager.SendMessageToTopWindow(1, 0);
    bSentFromUpdate = true;
  };
  a->onMessage = [&](int message) {
    if (message != 1) return;
    // These are queued while the manager is delivering message 1, and the same pass still reaches
    // them. The frame's 0.25 is taken off each: 2 and 3 are due at once, and 4 has 0.25 left,
    // which the next frame uses up.
    m_Manager.SendMessageToTopWindow(2, 0);
    m_Manager.SendMessageToTopWindow(3, 0.25f);
    m_Manager.SendMessageToTopWindow(4, 0.5f);
  };
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"A update 0.25", "A message 1", "A message 2", "A message 3"}));
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"A update 0.25", "A message 4"}));
}

TEST_F(WindowManagerTest, ClearMessageQueueDropsThePreviousScreensMessages) {
  ScriptedWindow* a = Make("A");
  m_Manager.SetNewWindow(std::unique_ptr<Window>(a));
  a->onMessage = [&](int message) {
    if (message != 1) return;
    m_Manager.SetNewWindow(std::unique_ptr<Window>(Make("B")));
    // Runs in the middle of a delivery: message 2 is already due in this same frame and must not
    // arrive after the clear.
    m_Manager.ClearMessageQueue();  // what a new screen does when it starts
  };
  m_Manager.SendMessageToTopWindow(1, 0);
  m_Manager.SendMessageToTopWindow(2, 0);
  m_Manager.SendMessageToTopWindow(3, 0.75f);
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"A update 0.25", "A message 1"}));
  // One frame destroys A and the other seven give B 1.75 s, well past the 0.75 s of message 3, so
  // a message that survived the clear would show up.
  for (int frame = 0; frame < 8; ++frame) m_Manager.Update(0.25f);
  for (const std::string& event : Take()) EXPECT_EQ(event.find("message"), std::string::npos) << event;
}

TEST_F(WindowManagerTest, AddAndPopSendCoveredAndUncoveredAtOnce) {
  ScriptedWindow* a = Make("A");
  m_Manager.SetNewWindow(std::unique_ptr<Window>(a));
  Window* topWhenCovered = nullptr;
  Window* topWhenUncovered = nullptr;
  // Any message other than MSG_COVERED counts as uncovered here; the logs checked below pin down
  // which one came.
  a->onMessage = [&](int message) {
    (message == MSG_COVERED ? topWhenCovered : topWhenUncovered) = m_Manager.GetTopWindow();
  };

  ScriptedWindow* b = Make("B");
  m_Manager.AddWindow(std::unique_ptr<Window>(b));
  EXPECT_EQ(Take(), (EventLog{"A message 5"}));
  EXPECT_EQ(topWhenCovered, a);  // before the push
  EXPECT_EQ(m_Manager.GetTopWindow(), b);
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"A update 0.25", "B update 0.25"}));  // nothing was queued

  m_Manager.PopTopWindow();
  EXPECT_EQ(Take(), (EventLog{"A message 6"}));
  EXPECT_EQ(topWhenUncovered, a);  // after the pop
  EXPECT_EQ(m_Manager.GetNumWindows(), 1);
  // The popped window is retired like a replaced one, so this frame only destroys B and A's
  // updates resume in the next.
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"B destroyed"}));
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"A update 0.25"}));
}

TEST_F(WindowManagerTest, SetNewWindowSendsNothing) {
  m_Manager.SetNewWindow(std::unique_ptr<Window>(Make("A")));
  m_Manager.AddWindow(std::unique_ptr<Window>(Make("B")));
  // Drops the covered message that AddWindow sent to A, so the next Take shows only what
  // SetNewWindow does.
  Take();
  m_Manager.SetNewWindow(std::unique_ptr<Window>(Make("C")));
  EXPECT_TRUE(Take().empty());
  m_Manager.Update(0.25f);
  // The first Update only destroys the old stack; this one updates C and would also deliver a
  // message that SetNewWindow had queued.
  m_Manager.Update(0.25f);
  EXPECT_EQ(Take(), (EventLog{"A destroyed", "B destroyed", "C update 0.25"}));
}

TEST_F(WindowManagerTest, UpdatesAndDrawsBottomToTopInputGoesToTheTop) {
  m_Manager.Input(DeviceInput(), PadInput(), StepInput());  // no window: dropped
  m_Manager.Update(0.125f);
  m_Manager.Draw();
  EXPECT_TRUE(Take().empty());

  m_Manager.SetNewWindow(std::unique_ptr<Window>(Make("A")));
  m_Manager.AddWindow(std::unique_ptr<Window>(Make("B")));
  Take();
  m_Manager.Update(0.125f);
  m_Manager.Draw();
  m_Manager.Input(DeviceInput(), PadInput(), StepInput());
  // Draw and Input reach the windows within the call, and A gets no input while B covers it.
  EXPECT_EQ(Take(), (EventLog{"A update 0.125", "B update 0.125", "A draw", "B draw", "B input"}));
}

TEST_F(WindowManagerTest, DestroyingTheManagerDestroysTheStackBottomToTop) {
  {
    // A manager of its own, so that its destructor runs at the closing brace while the fixture's
    // log is still there to read.
    WindowManager manager;
    manager.SetNewWindow(std::unique_ptr<Window>(Make("A")));
    manager.AddWindow(std::unique_ptr<Window>(Make("B")));
    manager.AddWindow(std::unique_ptr<Window>(Make("C")));
    Take();
  }
  EXPECT_EQ(Take(), (EventLog{"A destroyed", "B destroyed", "C destroyed"}));
  {
    WindowManager manager;
    manager.SetNewWindow(std::unique_ptr<Window>(Make("Retired")));
    // No Update follows, so the first window is still waiting in retirement when the manager goes.
    // The live stack is destroyed before the retired windows.
    manager.SetNewWindow(std::unique_ptr<Window>(Make("Current")));
  }
  EXPECT_EQ(Take(), (EventLog{"Current destroyed", "Retired destroyed"}));
}

}  // namespace
