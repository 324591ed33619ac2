// WindowCalibration: the timing screen, reached from the last line of the game options. A click
// plays on every beat at 120 BPM with a target flashing on it; the player steps on the beats
// with any step button, and each press's distance from the nearest click is taken on the music
// clock. After 16 presses the screen shows every press's offset, their mean and their spread:
// NEXT keeps the mean as the audio offset ("AudioOffsetMs") and saves the settings, BACK leaves
// the offset as it was. Both return to the game options.
// Not for: judging play (gameplay) or the other game options.
#pragma once

#include <vector>

#include "actors/BitmapText.h"
#include "actors/SolidRect.h"
#include "actors/Sprite.h"
#include "sound/MusicStream.h"
#include "ui/TransitionFade.h"
#include "ui/Window.h"
#include "state/Settings.h"

// The presses of one calibration: each press's offset from its nearest click in milliseconds
// (positive: after the click).
class TimingTally {
 public:
  static constexpr double kFirstClickSeconds = 1.0;  // of the click track
  static constexpr double kClickSeconds = 0.5;       // 120 BPM
  static constexpr int kPresses = 16;

  // Takes a press at this position of the click track. False (and nothing taken) before the
  // first click is near, or once kPresses are taken.
  bool AddPressAt(double fTrackSeconds);
  int GetNumPresses() const { return static_cast<int>(m_Offsets.size()); }
  bool IsComplete() const { return GetNumPresses() >= kPresses; }
  double GetOffsetMs(int i) const { return m_Offsets[i]; }
  // The mean and the standard deviation of the offsets; 0 with none.
  double GetMeanMs() const;
  double GetSpreadMs() const;
  // The mean to the tenth of a millisecond that the audio offset setting holds.
  double GetAudioOffsetMs() const;

 private:
  std::vector<double> m_Offsets;
};

class WindowCalibration : public Window {
 public:
  // Stops the menus' music, starts the click track and fades in.
  explicit WindowCalibration(Settings& settings);
  // Stops the click track.
  ~WindowCalibration() override;

  // The flash of the target from the click track's position, the texts, the fade; the track
  // starts again when it has played to its end.
  void Update(float fDeltaTime) override;
  // Background, header, instructions, the target and the count, or once complete the offsets
  // with their mean and spread; the help line and the fade on top.
  void Draw() override;
  // Ignored while fading out. Step buttons are presses to time; Next and Back as below.
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  // The fade out ended: back to the game options.
  void HandleMessage(int message) override;
  // Once complete: keeps the mean as the audio offset, saves the settings and leaves.
  // Before that: nothing.
  void MenuNext() override;
  // Leaves with the offset as it was.
  void MenuBack() override;

  const TimingTally& GetTally() const { return m_Tally; }
  // The target's brightness now: 1 on a click, fading to 0 before the next.
  float GetFlash() const { return m_fFlash; }
  // The screen's header picture.
  const Sprite& GetHeader() const { return m_sprHeader; }

 private:
  Settings& m_Settings;
  void TakePress(double fClockSeconds);
  void ShowResults();
  void StartTrack();

  TimingTally m_Tally;
  MusicStream m_Clicks;
  Sprite m_sprBackground;
  Sprite m_sprHeader;
  BitmapText m_textHelp;
  BitmapText m_textInstructions;
  SolidRect m_rectPlate;
  SolidRect m_rectTarget;
  BitmapText m_textCount;
  BitmapText m_textLast;
  BitmapText m_textOffsets[TimingTally::kPresses];
  BitmapText m_textSummary;
  TransitionFade m_Fade;
  float m_fFlash = 0;
};
