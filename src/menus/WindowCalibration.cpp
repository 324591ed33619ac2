/*
 * Times the player's steps against a repeating click track and turns their average error into the
 * audio offset setting. Input sends step presses to TakePress, which converts the instant of the
 * press to a track position and hands it to the tally. The press that fills the tally brings up
 * the results, and from then on Draw shows the offsets in place of the target and MenuNext can
 * store the mean. Either way out only starts the fade; the screen changes when the fade's message
 * reaches HandleMessage.
 */
#include "menus/WindowCalibration.h"

#include <algorithm>
#include <cmath>

#include "actors/MenuDecor.h"
#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "platform/Clock.h"
#include "ui/WindowManager.h"

namespace {

enum { MSG_CALIBRATION_DONE = 96 };

const char kClickTrack[] = "Sounds\\Calibration clicks.ogg";
const int kMaxAudioOffsetMs = 1000;
const float kFlashSeconds = 0.25f;
const ColorRGBA kPlateColor = {0.88f, 0.92f, 1.0f, 0.72f};  // as the option lines' plates
const ColorRGBA kDark = {0.05f, 0.1f, 0.3f, 1.0f};
const ColorRGBA kBeat = {0.4f, 1.0f, 0.8f, 1.0f};
const ColorRGBA kFirstBeat = {1.0f, 0.85f, 0.3f, 1.0f};  // every fourth click sounds higher

// The instant a press happened, on ClockSeconds' clock: its stamp, or now for a press that has
// none.
double PressInstant(const DeviceInput& deviceInput) {
  // The stamp keeps the wait between the press and this call out of the measured offset.
  return deviceInput.fStamp > 0 ? deviceInput.fStamp : ClockSeconds();
}

ColorRGBA Blend(const ColorRGBA& from, const ColorRGBA& to, float f) {
  return {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
          from.a + (to.a - from.a) * f};
}

std::string Milliseconds(double fMs) { return FormatString("%+.0f ms", fMs); }

void LoadText(BitmapText& text, const char* sFont, float fX, float fY, float fZoom) {
  text.LoadFromFontName(sFont);
  text.SetXY(fX, fY);
  text.SetZoom(fZoom);
}

}  // namespace

// Presses count from 0.75 s, half a click before the first one at 1.0 s. Each is matched to its
// nearest click, so an offset is at most 250 ms either way. A press at 2.07 s is 2.14 beats in,
// which rounds to 2; that click is at 2.0 s, and +70 ms is stored.
bool TimingTally::AddPressAt(double fTrackSeconds) {
  if (IsComplete() || fTrackSeconds < kFirstClickSeconds - kClickSeconds / 2) return false;
  const double fBeats = (fTrackSeconds - kFirstClickSeconds) / kClickSeconds;
  const double fNearest = kFirstClickSeconds + std::round(fBeats) * kClickSeconds;
  m_Offsets.push_back((fTrackSeconds - fNearest) * 1000.0);
  return true;
}

double TimingTally::GetMeanMs() const {
  if (m_Offsets.empty()) return 0;
  double fSum = 0;
  for (double f : m_Offsets) fSum += f;
  return fSum / static_cast<double>(m_Offsets.size());
}

double TimingTally::GetSpreadMs() const {
  if (m_Offsets.empty()) return 0;
  const double fMean = GetMeanMs();
  double fSquares = 0;
  for (double f : m_Offsets) fSquares += (f - fMean) * (f - fMean);
  // Divided by the count itself, not the count less one, so a single press has a spread of 0.
  return std::sqrt(fSquares / static_cast<double>(m_Offsets.size()));
}

// Rounds by way of tenths: a mean of -12.34 becomes -123.4, then -123, then -12.3.
double TimingTally::GetAudioOffsetMs() const {
  return std::clamp(std::round(GetMeanMs() * 10) / 10, -static_cast<double>(kMaxAudioOffsetMs),
                    static_cast<double>(kMaxAudioOffsetMs));
}

WindowCalibration::WindowCalibration(Settings& settings)
    : m_Settings(settings) {
  Log("WindowCalibration::WindowCalibration()");
  LoadMenuBackground(m_sprBackground);
  m_sprHeader.LoadFromTexture("Textures\\Header - Timing.png");
  m_sprHeader.SetXY(320, 50);
  // The setting is a whole number of tenths of a millisecond, so 125 is shown as +12.5 ms.
  LoadHelpLine(m_textHelp, FormatString("Step on every click,  or press BACK to leave the offset at %+.1f ms",
                                        m_Settings.Get(kAudioOffsetSetting) / 10.0));

  LoadText(m_textInstructions, "Arial Black with Outline", 320, 110, 0.7f);
  m_textInstructions.SetText(FormatString("TIMING: STEP ON THE BEAT %d TIMES", TimingTally::kPresses));
  m_rectPlate.SetColor(kPlateColor);
  m_rectPlate.SetXY(320, 215);
  m_rectPlate.SetZoomX(150);
  m_rectPlate.SetZoomY(150);
  m_rectTarget.SetColor(kDark);
  m_rectTarget.SetXY(320, 215);
  m_rectTarget.SetZoomX(120);
  m_rectTarget.SetZoomY(120);
  LoadText(m_textCount, "Arial Black with Outline", 320, 320, 0.8f);
  m_textCount.SetText(FormatString("0 / %d", TimingTally::kPresses));
  LoadText(m_textLast, "Arial Bold", 320, 360, 0.8f);
  m_textLast.SetText("");
  // Four columns 110 apart and four rows 40 apart, filled row by row: offset 5 goes to column 1,
  // row 1, at (265, 205).
  for (int i = 0; i < TimingTally::kPresses; ++i) {
    LoadText(m_textOffsets[i], "Arial Bold", 155 + 110 * static_cast<float>(i % 4),
             165 + 40 * static_cast<float>(i / 4), 0.8f);
    m_textOffsets[i].SetColor(ColorRGBA{0, 0, 0, 1});
  }
  LoadText(m_textSummary, "Arial Black with Outline", 320, 350, 0.7f);

  MUSIC->Stop();
  StartTrack();
  m_Fade.OpenWipingRight(0);
}

WindowCalibration::~WindowCalibration() {
  Log("WindowCalibration::~WindowCalibration()");
  m_Clicks.Stop();
}

// Serves both the first start and each restart, which is why it stops the stream before loading.
// The tally is left alone, so presses taken before a restart still count.
void WindowCalibration::StartTrack() {
  m_Clicks.Stop();
  m_Clicks.Load(kClickTrack);
  m_Clicks.Play();
  if (DiagnosticTrace::IsOn()) DiagnosticTrace::Write("calibration clicks");
}

void WindowCalibration::Update(float fDeltaTime) {
  const double fLength = m_Clicks.GetLengthSeconds();
  const double fPosition = m_Clicks.GetPositionSecondsAt(ClockSeconds());
  // The margin lets the end be noticed even if the position stops just short of the rounded
  // length. Without the test for a length above 0, a track reporting no length would be started
  // again on every update.
  if (fLength > 0 && fPosition >= fLength - 0.01) StartTrack();  // the length is a float

  const double fBeats = (fPosition - TimingTally::kFirstClickSeconds) / TimingTally::kClickSeconds;
  if (fBeats >= 0) {
    // The part of a beat gone by, back in seconds. At 2.1 s the track is 2.2 beats in, so 0.1 s
    // has passed since the click and the flash is 1 - 0.1 / 0.25 = 0.6.
    const double fSince = (fBeats - std::floor(fBeats)) * TimingTally::kClickSeconds;
    m_fFlash = static_cast<float>(std::max(0.0, 1.0 - fSince / kFlashSeconds));
    // Beats count from 0 at the first click, so beats 0, 4, 8 and so on take the other colour;
    // beat 4 falls at 3.0 s.
    const bool bFirst = static_cast<long>(std::floor(fBeats)) % 4 == 0;
    m_rectTarget.SetColor(Blend(kDark, bFirst ? kFirstBeat : kBeat, m_fFlash));
  }

  m_sprBackground.Update(fDeltaTime);
  m_sprHeader.Update(fDeltaTime);
  m_textHelp.Update(fDeltaTime);
  m_textInstructions.Update(fDeltaTime);
  m_rectPlate.Update(fDeltaTime);
  m_rectTarget.Update(fDeltaTime);
  m_textCount.Update(fDeltaTime);
  m_textLast.Update(fDeltaTime);
  for (BitmapText& text : m_textOffsets) text.Update(fDeltaTime);
  m_textSummary.Update(fDeltaTime);
  m_Fade.Update(fDeltaTime);
}

void WindowCalibration::Draw() {
  m_sprBackground.Draw();
  m_sprHeader.Draw();
  m_textInstructions.Draw();
  m_rectPlate.Draw();
  if (m_Tally.IsComplete()) {
    for (BitmapText& text : m_textOffsets) text.Draw();
    m_textSummary.Draw();
  } else {
    m_rectTarget.Draw();
    m_textCount.Draw();
    m_textLast.Draw();
  }
  m_textHelp.Draw();
  m_Fade.Draw();
}

void WindowCalibration::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  // Without this, a second NEXT or BACK during the fade would start another one.
  if (m_Fade.IsClosing()) return;
  // A step press ends here even once the tally is full and refuses it, so it never reaches the
  // menu callbacks as well.
  if (stepInput.player != PLAYER_NONE && stepInput.columnBits != 0) {
    TakePress(PressInstant(deviceInput));
    return;
  }
  Window::Input(deviceInput, padInput, stepInput);
}

void WindowCalibration::TakePress(double fClockSeconds) {
  // A refused press leaves the count and the last offset on screen as they were.
  if (!m_Tally.AddPressAt(m_Clicks.GetPositionSecondsAt(fClockSeconds))) return;
  const int n = m_Tally.GetNumPresses();
  const double fOffset = m_Tally.GetOffsetMs(n - 1);
  if (DiagnosticTrace::IsOn()) DiagnosticTrace::Write("calibration press %d %.3f", n, fOffset);
  m_textCount.SetText(FormatString("%d / %d", n, TimingTally::kPresses));
  m_textLast.SetText(Milliseconds(fOffset));
  if (m_Tally.IsComplete()) ShowResults();
}

// Needs a full tally, since GetOffsetMs does not check its index. TakePress calls it just once, as
// no press is accepted after the last.
void WindowCalibration::ShowResults() {
  for (int i = 0; i < TimingTally::kPresses; ++i) m_textOffsets[i].SetText(Milliseconds(m_Tally.GetOffsetMs(i)));
  m_textSummary.SetText(FormatString("MEAN %+.1f ms    SPREAD %.1f ms", m_Tally.GetMeanMs(), m_Tally.GetSpreadMs()));
  // The plate grows from the target's square to lie behind the grid of offsets, whose positions
  // run from 155 to 485 across and 165 to 285 down.
  m_rectPlate.SetXY(320, 225);
  m_rectPlate.SetZoomX(470);
  m_rectPlate.SetZoomY(160);
  LoadHelpLine(m_textHelp, FormatString("NEXT keeps %+.1f ms as the audio offset,  BACK leaves it at %+.1f ms",
                                        m_Tally.GetAudioOffsetMs(), m_Settings.Get(kAudioOffsetSetting) / 10.0));
}

void WindowCalibration::MenuNext() {
  if (!m_Tally.IsComplete()) return;
  // Rounded rather than cut off: a value such as 12.3 has no exact binary form, and ten times it
  // could fall just under 123 and lose a tenth.
  m_Settings.Set(kAudioOffsetSetting, static_cast<int>(std::lround(m_Tally.GetAudioOffsetMs() * 10)));  // tenths
  m_Settings.SaveToIniFile();
  if (DiagnosticTrace::IsOn())
    DiagnosticTrace::Write("calibration keep %.1f %.3f %.3f", m_Settings.Get(kAudioOffsetSetting) / 10.0, m_Tally.GetMeanMs(),
                           m_Tally.GetSpreadMs());
  m_Fade.CloseWipingRight(MSG_CALIBRATION_DONE);
}

void WindowCalibration::MenuBack() { m_Fade.CloseWipingLeft(MSG_CALIBRATION_DONE); }

void WindowCalibration::HandleMessage(int message) {
  if (message == MSG_CALIBRATION_DONE) WINDOWMGR->SwitchToScreen(ScreenName::GameOptions);
}
