// Where pads go as they are plugged in and out: a fake list of attached devices stands in for
// the joysticks, so each case is a short story of plugs and unplugs.
#include "input/PadSlots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const PadIdentity kRed{"03000000aa0000000100000000000000", "Red Dance Pad"};
const PadIdentity kBlue{"03000000bb0000000200000000000000", "Blue Dance Pad"};
const PadIdentity kGrey{"03000000cc0000000300000000000000", "Grey Pad"};
const PadIdentity kGreen{"03000000dd0000000400000000000000", "Green Pad"};
const PadIdentity kWhite{"03000000ee0000000500000000000000", "White Pad"};
// Same GUID as red, another name: another pad.
const PadIdentity kRedRenamed{"03000000aa0000000100000000000000", "Red Dance Pad (2)"};

// The devices attached now, as the input devices know them.
class FakePads {
 public:
  explicit FakePads(PadSlots& slots) : m_Slots(slots) {}
  // "<device> <how>", as the trace would say it.
  std::string Plug(const PadIdentity& pad) {
    PadPlacement how = PadPlacement::New;
    const int device = m_Slots.Place(pad, m_Attached, how);
    if (device != DEVICE_NONE) m_Attached[static_cast<size_t>(device - DEVICE_JOY1)] = true;
    return std::to_string(device == DEVICE_NONE ? 0 : device) + " " + PadPlacementName(how);
  }
  void Unplug(int device) { m_Attached[static_cast<size_t>(device - DEVICE_JOY1)] = false; }

 private:
  PadSlots& m_Slots;
  PadSlots::Attached m_Attached{};
};

// One step: plug a pad in (expecting "<device> <how>") or unplug a device (pad empty).
struct Step {
  PadIdentity pad;
  const char* expected;
  int unplug = 0;
};

TEST(PadSlots, PadsFindTheDevicesKeptForThem) {
  const struct {
    const char* story;
    std::vector<PadIdentity> kept;  // devices 1 onwards, as the settings keep them
    std::vector<Step> steps;
  } cases[] = {
      {"nothing kept: devices in the order pads come",
       {},
       {{kBlue, "1 new"}, {kRed, "2 new"}}},
      {"kept pads come to their own devices, in any order",
       {kRed, kBlue},
       {{kBlue, "2 kept"}, {kRed, "1 kept"}, {kGrey, "3 new"}}},
      {"unplugged and plugged back: the same device, even after another pad came",
       {kRed, kBlue},
       {{kRed, "1 kept"}, {{}, "", 1}, {kGrey, "3 new"}, {kRed, "1 kept"}}},
      {"two pads of one model take the devices kept for it in turn",
       {kRed, kRed},
       {{kRed, "1 kept"}, {kRed, "2 kept"}, {kRed, "3 new"}}},
      {"a pad is its GUID and its name",
       {kRed},
       {{kRedRenamed, "2 new"}, {kRed, "1 kept"}}},
      {"every device kept for others: the first not attached is given over",
       {kRed, kBlue, kGrey, kGreen},
       {{kBlue, "2 kept"}, {kWhite, "1 replaced"}, {{}, "", 1}, {kWhite, "1 kept"}, {kRed, "3 replaced"}}},
      {"a fifth pad finds no room until one goes",
       {},
       {{kRed, "1 new"},
        {kBlue, "2 new"},
        {kGrey, "3 new"},
        {kGreen, "4 new"},
        {kWhite, "0 ignored"},
        {{}, "", 3},
        {kWhite, "3 replaced"}}},
      {"a pad without GUID or name is never taken for one kept",
       {{}, kRed},
       {{{}, "1 new"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.story);
    PadSlots slots;
    for (size_t i = 0; i < c.kept.size(); ++i) slots.SetPad(DEVICE_JOY1 + static_cast<int>(i), c.kept[i]);
    FakePads pads(slots);
    for (const Step& step : c.steps) {
      if (step.unplug != 0) {
        pads.Unplug(step.unplug);
        continue;
      }
      EXPECT_EQ(pads.Plug(step.pad), step.expected) << step.pad.sName;
    }
  }
}

TEST(PadSlots, ThePadLastPlacedIsKeptForItsDevice) {
  PadSlots slots;
  slots.SetPad(DEVICE_JOY1, kRed);
  FakePads pads(slots);
  pads.Plug(kBlue);
  EXPECT_EQ(slots.GetPad(DEVICE_JOY1), kRed);
  EXPECT_EQ(slots.GetPad(DEVICE_JOY2), kBlue);
  EXPECT_TRUE(slots.GetPad(DEVICE_JOY3).IsEmpty());
  EXPECT_TRUE(slots.GetPad(DEVICE_KEYBOARD).IsEmpty());
  EXPECT_TRUE(slots.GetPad(5).IsEmpty());
  slots.SetPad(5, kGrey);  // ignored
  slots.SetPad(DEVICE_KEYBOARD, kGrey);
  EXPECT_TRUE(slots.GetPad(DEVICE_KEYBOARD).IsEmpty());
}

TEST(PadSlots, TheTextFormIsTheGuidASpaceAndTheName) {
  EXPECT_EQ(kRed.ToString(), "03000000aa0000000100000000000000 Red Dance Pad");
  const struct {
    const char* text;
    PadIdentity pad;
  } cases[] = {
      {"03000000aa0000000100000000000000 Red Dance Pad", kRed},
      {"0300 Name = with = signs", {"0300", "Name = with = signs"}},
      {"0300 ", {"0300", ""}},
      {"0300", {"0300", ""}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(PadIdentity::FromString(c.text), c.pad) << c.text;
}

}  // namespace
