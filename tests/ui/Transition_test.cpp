#include "ui/Transition.h"

#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <vector>

#include "support/ScreenHarness.h"
#include "ui/TransitionFade.h"
#include "ui/TransitionLogoDots.h"
#include "ui/TransitionStarWipe.h"
#include "ui/TransitionStarburst.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

namespace {

// The screen under the transition: updates it from its own Update, as screens do, and keeps
// every message it is sent.
class MessageWindow : public Window {
 public:
  explicit MessageWindow(Transition& transition, std::vector<int>& messages)
      : m_Transition(transition), m_Messages(messages) {}
  void Update(float fDeltaTime) override { m_Transition.Update(fDeltaTime); }
  void Draw() override {}
  void HandleMessage(int message) override { m_Messages.push_back(message); }

 private:
  Transition& m_Transition;
  std::vector<int>& m_Messages;
};

class TransitionTest : public ::testing::Test {
 protected:
  // The strips drawn by the transition's Draw alone.
  std::vector<RecordedStrip> DrawnStrips(Transition& transition) {
    m_Harness.Device().ClearStrips();
    transition.Draw();
    return m_Harness.Device().GetStrips();
  }

  ScreenHarness m_Harness{false};
};

// A rectangle drawn by the screen, back in logical pixels (its vertices carry the half-pixel shift).
struct DrawnRect {
  int left, top, right, bottom;
  uint32_t topLeft, topRight;
  bool operator==(const DrawnRect&) const = default;
};

DrawnRect RectOf(const RecordedStrip& strip) {
  const Vertex& bottomLeft = strip.vertices[0];
  const Vertex& topLeft = strip.vertices[1];
  const Vertex& topRight = strip.vertices[3];
  return {static_cast<int>(std::lround(topLeft.x + 0.5f)),
          static_cast<int>(std::lround(topLeft.y + 0.5f)),
          static_cast<int>(std::lround(topRight.x + 0.5f)),
          static_cast<int>(std::lround(bottomLeft.y + 0.5f)),
          topLeft.color,
          topRight.color};
}

// The centre of a textured strip (a sprite's main pass).
void CentreOf(const RecordedStrip& strip, float& x, float& y) {
  x = y = 0;
  for (const Vertex& vertex : strip.vertices) {
    x += vertex.x / 4;
    y += vertex.y / 4;
  }
}

TEST_F(TransitionTest, AClosingSendsItsMessageOnceInTheUpdateThatPassesProgressOne) {
  TransitionFade fade;
  std::vector<int> messages;
  WINDOWMGR->SetNewWindow(std::make_unique<MessageWindow>(fade, messages));
  fade.CloseWipingRight(42);
  for (int frame = 0; frame < 4; ++frame) WINDOWMGR->Update(0.125f);  // progress 1: not past it yet
  EXPECT_TRUE(fade.IsClosing());
  EXPECT_TRUE(messages.empty());
  WINDOWMGR->Update(0.125f);
  EXPECT_TRUE(fade.IsClosed());
  EXPECT_EQ(messages, std::vector<int>{42});
  for (int frame = 0; frame < 8; ++frame) WINDOWMGR->Update(0.125f);
  EXPECT_EQ(messages, std::vector<int>{42});

  // A new start replaces the message and restarts the progress.
  fade.OpenWipingLeft(7);
  WINDOWMGR->Update(0.25f);
  fade.OpenWipingRight(8);
  WINDOWMGR->Update(0.25f);
  WINDOWMGR->Update(0.25f);
  EXPECT_TRUE(fade.IsOpening());
  WINDOWMGR->Update(0.125f);
  EXPECT_TRUE(fade.IsOpened());
  EXPECT_EQ(messages, (std::vector<int>{42, 8}));
}

TEST_F(TransitionTest, LogoDotsCountsAStalledFrameAsTwoHundredthsOfASecond) {
  TransitionLogoDots dots;
  dots.CloseWipingRight(1);
  dots.Update(3.0f);
  EXPECT_TRUE(dots.IsClosing());
  for (int frame = 0; frame < 3; ++frame) dots.Update(0.125f);
  EXPECT_TRUE(dots.IsClosing());
  dots.Update(0.125f);  // 0.02 + 0.5 is past the 0.5 s; 0.5 alone would not be
  EXPECT_TRUE(dots.IsClosed());
}

TEST_F(TransitionTest, LogoDotsLaysOutTheBlackSideAndTheBand) {
  const uint32_t kBlack = 0xFF000000, kClear = 0x00000000;
  struct Case {
    const char* what;
    void (Transition::*start)(int);
    float fElapsed;  // seconds after the start
    DrawnRect black, band;
  };
  const Case cases[] = {
      // Closing right at progress 0.2: centre 166.4, black on the left leading the band.
      {"closing right",
       &Transition::CloseWipingRight,
       0.1f,
       {-1274, 0, 6, 480, kBlack, kBlack},
       {6, 0, 326, 480, kBlack, kClear}},
      // Closing left at 0.2: centre 473.6, black on the right.
      {"closing left",
       &Transition::CloseWipingLeft,
       0.1f,
       {633, 0, 1913, 480, kBlack, kBlack},
       {313, 0, 633, 480, kClear, kBlack}},
      // Opening right at 0.2: centre 166.4, black on the right, being swept off.
      {"opening right",
       &Transition::OpenWipingRight,
       0.1f,
       {326, 0, 1606, 480, kBlack, kBlack},
       {6, 0, 326, 480, kClear, kBlack}},
      // Closed (progress 0): the start of a rightward sweep, black right of a band at the edge.
      {"closed", nullptr, 0, {160, 0, 1440, 480, kBlack, kBlack}, {-160, 0, 160, 480, kClear, kBlack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransitionLogoDots dots;
    if (c.start != nullptr) (dots.*c.start)(0);
    dots.Update(c.fElapsed);
    const std::vector<RecordedStrip> strips = DrawnStrips(dots);
    ASSERT_GE(strips.size(), 2u);
    EXPECT_EQ(RectOf(strips[0]), c.black);
    EXPECT_EQ(RectOf(strips[1]), c.band);
  }
  TransitionLogoDots opened;
  opened.SetOpened();
  EXPECT_TRUE(DrawnStrips(opened).empty());
}

TEST_F(TransitionTest, TheFadeMultipliesEveryChannelByTheCoveredFraction) {
  struct Case {
    const char* what;
    ColorRGBA color;
    void (*start)(Transition&);
    float fElapsed;
    uint32_t drawn;
  };
  const ColorRGBA kBlack = {0, 0, 0, 1}, kWhite = {1, 1, 1, 1};
  const Case cases[] = {
      {"black closing, half way", kBlack, [](Transition& t) { t.CloseWipingRight(0); }, 0.25f, 0x80000000},
      {"white closing, half way: grey", kWhite, [](Transition& t) { t.CloseWipingLeft(0); }, 0.25f, 0x80808080},
      {"black opening, a quarter in", kBlack, [](Transition& t) { t.OpenWipingRight(0); }, 0.125f, 0xBF000000},
      {"closed", kWhite, [](Transition&) {}, 0, 0xFFFFFFFF},
      {"opened", kWhite, [](Transition& t) { t.SetOpened(); }, 0, 0x00000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransitionFade fade;
    fade.SetColor(c.color);
    c.start(fade);
    fade.Update(c.fElapsed);
    const std::vector<RecordedStrip> strips = DrawnStrips(fade);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(RectOf(strips[0]), (DrawnRect{0, 0, 640, 480, c.drawn, c.drawn}));
  }
}

TEST_F(TransitionTest, AStarburstClosingIsHalfWhiteAfterThreeEighthsOfASecond) {
  TransitionStarburst burst;
  burst.CloseBurst();
  burst.Update(0.25f);
  burst.Update(0.125f);
  std::vector<RecordedStrip> strips = DrawnStrips(burst);
  ASSERT_GE(strips.size(), 2u);
  EXPECT_NE(strips.front().texture, 0u) << "the rays come first";
  EXPECT_EQ(RectOf(strips.back()), (DrawnRect{0, 0, 640, 480, 0x7FFFFFFF, 0x7FFFFFFF}));

  // Opening: the white falls over the first half, then only the rays are left.
  burst.OpenBurst();
  burst.Update(0.125f);
  EXPECT_EQ(RectOf(DrawnStrips(burst).back()).topLeft, 0x7FFFFFFFu);
  burst.Update(0.25f);
  EXPECT_EQ(RectOf(DrawnStrips(burst).back()).topLeft, 0x00FFFFFFu);
}

TEST_F(TransitionTest, AStarWipeClosingWithA64PixelStarLaysOutEightRows) {
  TransitionStarWipe wipe;
  EXPECT_EQ(wipe.GetDuration(), 0.75f);
  wipe.CloseWipingRight(0);
  wipe.Update(0.375f);  // progress 0.5: the stars have travelled (64 + 1120) / 2 = 592
  std::vector<float> rowCentres;
  std::vector<RecordedStrip> bars;
  for (const RecordedStrip& strip : DrawnStrips(wipe)) {
    if (strip.texture == 0) {
      bars.push_back(strip);
    } else if (strip.stageMode == STAGE_MODULATE) {  // the star itself, not its shadow
      float x, y;
      CentreOf(strip, x, y);
      rowCentres.push_back(y);
      if (rowCentres.size() == 1) {
        EXPECT_NEAR(x, 208 - 592 + 880, 0.6f) << "row 0: |32 - 240| - 592 + 880";
      }
      if (rowCentres.size() == 2) {
        EXPECT_NEAR(x, 592 - 144 - 240 - 1, 0.6f) << "row 1, one pixel left";
      }
    }
  }
  ASSERT_EQ(rowCentres.size(), 8u);
  ASSERT_EQ(bars.size(), 8u);
  for (int row = 0; row < 8; ++row) {
    SCOPED_TRACE(row);
    const float y = 32.0f + 64 * row - (row % 2 == 1 ? 1 : 0);
    EXPECT_NEAR(rowCentres[row], y, 0.6f);
  }
  EXPECT_EQ(RectOf(bars[0]), (DrawnRect{496 + 32, 0, 640, 64, 0xFF000000, 0xFF000000}));
  EXPECT_EQ(RectOf(bars[1]), (DrawnRect{0, 64, 208 - 32, 128, 0xFF000000, 0xFF000000}));
  EXPECT_EQ(RectOf(bars[7]), (DrawnRect{0, 448, 592 - 240 - 240 - 32, 512, 0xFF000000, 0xFF000000}));

  wipe.Update(0.5f);
  EXPECT_TRUE(wipe.IsClosed());
  const std::vector<RecordedStrip> closed = DrawnStrips(wipe);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(RectOf(closed[0]), (DrawnRect{0, 0, 640, 480, 0xFF000000, 0xFF000000}));
}

TEST_F(TransitionTest, SilencedClosingsPlayNothingAndOtherNamesLoadThatSound) {
  TransitionFade fade;
  fade.SetCloseWipingRightSound("");
  fade.SetCloseWipingLeftSound("");
  // Playing a released sample is fatal, so a silenced close that still played would show here.
  EXPECT_EQ(CaptureFatal([&] {
              fade.CloseWipingRight(0);
              fade.CloseWipingLeft(0);
            }),
            "");
  fade.SetCloseWipingRightSound("Sounds\\back.mp3");
  EXPECT_EQ(CaptureFatal([&] { fade.CloseWipingRight(0); }), "");
  EXPECT_NE(CaptureFatal([&] { fade.SetCloseWipingLeftSound("Sounds\\missing.mp3"); }), "");
}

}  // namespace
