#include "gameplay/WindowDancing.h"

#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "input/InputDevices.h"
#include "platform/Clock.h"
#include "song/Song.h"
#include "song/Steps.h"
#include "ui/WindowManager.h"

const SettingDecl kRandomVisSetting{{.key = "RandomVis",
                                     .section = "GameOptions",
                                     .iDefault = 0,
                                     .iMin = 0,
                                     .iMax = 1,
                                     .bSwitch = true,
                                     .title = "Visuals",
                                     .iLine = 4,
                                     .choices = {{"ON", 1}, {"OFF", 0}},
                                     .help = "play a random visualization behind songs without a movie"}};

namespace {

constexpr float SONG_SECONDS_WITHOUT_MUSIC = 100.0f;
constexpr float CHEER_INTERVAL = 15.0f;

// The intro, in real seconds from the screen's start: the front wipe opens at once, READY comes
// in at 1 s and goes at 2 s as the back transition opens, HERE WE GO comes at 2.5 s and goes at 4 s.
constexpr float INTRO_OPEN_AT = 0.0f;
constexpr float READY_ON_AT = 1.0f;
constexpr float READY_OFF_AT = 2.0f;
constexpr float HERE_WE_GO_ON_AT = 2.5f;
constexpr float HERE_WE_GO_OFF_AT = 4.0f;
constexpr struct {
  int message;
  float fAt;
} INTRO_TIMELINE[] = {
    {WindowDancing::MSG_INTRO_OPEN, INTRO_OPEN_AT},       {WindowDancing::MSG_READY_ON, READY_ON_AT},
    {WindowDancing::MSG_READY_OFF, READY_OFF_AT},         {WindowDancing::MSG_HERE_WE_GO_ON, HERE_WE_GO_ON_AT},
    {WindowDancing::MSG_HERE_WE_GO_OFF, HERE_WE_GO_OFF_AT},
};

// The endings, in real seconds from the moment the front transition has closed: the word is
// shown so long, then leaves for so long before the next screen.
constexpr float FAILED_SHOWN_SECONDS = 1.5f;
constexpr float CLEARED_SHOWN_SECONDS = 2.5f;
constexpr float WORD_LEAVING_SECONDS = 1.0f;

// Keyboard scan codes of the screen's own keys.
constexpr int SCAN_ESCAPE = 1;
constexpr int SCAN_BACKSPACE = 14;
constexpr int SCAN_F5 = 63;
constexpr int SCAN_F6 = 64;
constexpr int SCAN_F9 = 67;
constexpr int SCAN_F10 = 68;

// Escape held this long while paused leaves the song.
constexpr float ESCAPE_HOLD_TO_LEAVE_SECONDS = 1.0f;
constexpr const char* PAUSE_CHOICE_TEXTS[] = {"CONTINUE", "RESTART", "LEAVE SONG"};
constexpr ColorRGBA PAUSE_CHOSEN_COLOR{1.0f, 0.85f, 0.2f, 1};
constexpr ColorRGBA PAUSE_OTHER_COLOR{0.75f, 0.75f, 0.8f, 1};

void GoToSongSelection() { WINDOWMGR->SwitchToScreen(ScreenName::SelectSong); }

}  // namespace

WindowDancing::WindowDancing(Selection& selection, PlayResults& results, SongOffsets& offsets, const Settings& settings)
    : m_Selection(selection), m_Results(results), m_Offsets(offsets), m_Settings(settings), m_pSong(m_Selection.m_pCurrentSong),
      m_pTiming{&m_pSong->GetTiming(m_Selection.m_pCurrentSteps[0]), &m_pSong->GetTiming(m_Selection.m_pCurrentSteps[1])},
      // The song's offset already holds the player's kept nudges; a pattern with its own map
      // takes them from here, as it takes those made in play.
      m_fSongOffsetAtStart(m_pSong->m_fOffsetSeconds - m_Offsets.GetOffset(*m_pSong)),
      m_fRate(m_Selection.m_SongOptions.m_fRate),
      m_fAudioOffsetSeconds(m_Settings.Get(kAudioOffsetSetting) / 10000.0),  // tenths of a ms
      m_Player1(selection.m_PlayerOptions[0], 0, selection.m_GameMode, &settings.m_InputMapping),
      m_Player2(selection.m_PlayerOptions[1], 1, selection.m_GameMode, &settings.m_InputMapping) {
  Log("WindowDancing::WindowDancing()");
  if (INPUT != nullptr) INPUT->SetPointerShown(false);  // no pointer over the arrows while playing
  m_textOffset.LoadFromFontName("Arial Bold");
  m_textOffset.SetText("");
  m_textOffset.SetXY(320, 240);
  m_rectPauseDim.SetXY(320, 240);
  m_rectPauseDim.SetZoomX(640);  // a unit square, sized by its zoom
  m_rectPauseDim.SetZoomY(480);
  m_rectPauseDim.SetColor({0, 0, 0, 0.6f});
  m_textPaused.LoadFromFontName("Arial Bold");
  m_textPaused.SetText("PAUSED");
  m_textPaused.SetXY(320, 150);
  m_textPaused.SetZoom(1.5f);
  for (int i = 0; i < NUM_PAUSE_CHOICES; ++i) {
    m_textPauseChoices[i].LoadFromFontName("Arial Bold");
    m_textPauseChoices[i].SetText(PAUSE_CHOICE_TEXTS[i]);
    m_textPauseChoices[i].SetXY(320, 220.0f + 40.0f * static_cast<float>(i));
  }
  m_textFailOff.LoadFromFontName("Arial Bold");
  m_textFailOff.SetText("FAIL OFF");
  m_textFailOff.SetXY(320, 472);  // under the score frames, clear of the life meters and the title
  m_textFailOff.SetZoom(0.6f);
  m_textFailOff.SetColor({1.0f, 0.45f, 0.35f, 1});
  m_textTitle.LoadFromFontName("Arial Bold");
  m_textTitle.SetTextOr(m_pSong->GetDisplayTitle(), m_pSong->GetRomanisedTitle());
  m_textTitle.SetXY(320, 60);
  m_textTitle.SetZoomToFit(0.6f, 560);
  LoadPlayers();
  LoadWordsAndSounds();
  QueueTimeline(StartMusic());
  m_FrontTransition.SetCloseWipingRightSound("");
  m_FrontTransition.SetClosed();
  m_BackTransition.SetCloseWipingRightSound("");
  m_BackTransition.SetClosed();
}

// A couple or battle pattern of player 1 splits the pads: each player plays one pad's half.
void WindowDancing::LoadPlayers() {
  const Steps* pSteps1 = m_Selection.m_pCurrentSteps[0];
  const Steps* pSteps2 = m_Selection.m_pCurrentSteps[1];
  const bool bSplit = pSteps1->m_NotesType == NOTES_TYPE_COUPLE || pSteps1->m_NotesType == NOTES_TYPE_BATTLE;
  m_Player1.Load(*pSteps1, bSplit, false);
  m_Player1.SetTiming(m_pTiming[0]);
  if (pSteps2) m_Player2.Load(*pSteps2, false, bSplit);
  m_Player2.SetTiming(m_pTiming[1]);

  switch (m_Selection.m_GameMode) {
    case GAME_MODE_SINGLE:
    case GAME_MODE_VERSUS:
      m_Player1.SetX(160);
      m_Player2.SetX(480);
      break;
    case GAME_MODE_6PANELS:
    case GAME_MODE_DOUBLE: m_Player1.SetX(320); break;
  }
}

void WindowDancing::LoadWordsAndSounds() {
  m_Background.LoadFromSong(m_pSong, m_Settings.IsOn(kRandomVisSetting));
  const std::pair<ConvergingSprite*, const char*> words[] = {
      {&m_sprReady, "Textures\\Ready.png"},
      {&m_sprHereWeGo, "Textures\\Here We Go.png"},
      {&m_sprCleared, "Textures\\Cleared.png"},
      {&m_sprFailed, "Textures\\Failed.png"},
  };
  for (auto [pWord, sTexture] : words) {
    pWord->LoadFromTexture(sTexture);
    pWord->SetXY(320, 240);
  }

  m_soundReady.LoadFromSoundSetFile("SoundSets\\result.sound");
  m_soundHereWeGo.LoadFromSoundSetFile("SoundSets\\encouragement.sound");
  m_soundCheer.LoadFromSoundSetFile("SoundSets\\good.sound");
  m_soundBad.LoadFromSoundSetFile("SoundSets\\bad.sound");
  m_soundCleared.LoadFromSoundSetFile("SoundSets\\cleared.sound");
  m_hFailedClose = AUDIO->LoadSound("Sounds\\Failed Close.mp3");
  m_soundFailed.LoadFromSoundSetFile("SoundSets\\failed.sound");
}

float WindowDancing::StartMusic() {
  if (!m_pSong->HasMusicFile()) {
    m_bMusicLoaded = false;
    m_fClock = 0;
    m_fClockUpdatedAt = ClockSeconds();
    return SONG_SECONDS_WITHOUT_MUSIC;
  }
  MUSIC->Stop();
  m_Music.Load(m_pSong->GetMusicPath(), m_fRate, m_Selection.m_SongOptions.m_fPitch);
  m_Music.Play();
  DiagnosticTrace::Write("music %.2f %.1f", static_cast<double>(m_fRate),
                         static_cast<double>(m_Selection.m_SongOptions.m_fPitch));
  m_bMusicLoaded = true;
  return m_Music.GetLengthSeconds();
}

// The length and the cheers are music times; the messages wait real seconds.
// The intro goes on the window manager's queue; the song end and the cheers wait on the
// screen's own, which stands still while paused.
void WindowDancing::QueueTimeline(float fLength) {
  m_PlayCues.push_back({MSG_SONG_END, fLength / m_fRate});
  for (const auto& cue : INTRO_TIMELINE) WINDOWMGR->SendMessageToTopWindow(cue.message, cue.fAt);
  if (m_bMusicLoaded && fLength > CHEER_INTERVAL) {
    float t = CHEER_INTERVAL;
    do {
      m_PlayCues.push_back({MSG_CHEER, t / m_fRate});
      t += CHEER_INTERVAL;
    } while (t < fLength);
  }
}

// As the window manager delivers its queue: after the frame's update, in the order queued.
void WindowDancing::UpdatePlayCues(float fDeltaTime) {
  for (size_t i = 0; i < m_PlayCues.size();) {
    m_PlayCues[i].fSecondsLeft -= fDeltaTime;
    if (m_PlayCues[i].fSecondsLeft > 0) {
      ++i;
      continue;
    }
    const int message = m_PlayCues[i].message;
    m_PlayCues.erase(m_PlayCues.begin() + static_cast<std::ptrdiff_t>(i));
    HandleMessage(message);
  }
}

WindowDancing::~WindowDancing() {
  Log("WindowDancing::~WindowDancing()");
  if (INPUT != nullptr) INPUT->SetPointerShown(true);
  m_Music.Stop();
  AUDIO->UnloadSound(m_hFailedClose);
}

// The music the player hears now: the speaker's position less the audio offset (seconds of
// real time, so that many times the rate in seconds of music).
float WindowDancing::GetSongTime() {
  if (m_bEndingStarted) return m_fEndingSongTime;
  if (m_bPaused) return m_fPausedSongTime;
  if (!m_bMusicLoaded) return m_fClock;
  return static_cast<float>(m_Music.GetPositionSecondsAt(ClockSeconds()) - m_fAudioOffsetSeconds * m_fRate);
}

float WindowDancing::GetSongTimeAt(double fStamp) {
  if (m_bEndingStarted) return m_fEndingSongTime;
  if (m_bPaused) return m_fPausedSongTime;
  const double fNow = ClockSeconds();
  if (fStamp <= 0) fStamp = fNow;
  // Without music the clock stands still between updates: count from its last move.
  if (!m_bMusicLoaded) return m_fClock + static_cast<float>((fStamp - m_fClockUpdatedAt) * m_fRate);
  return static_cast<float>(m_Music.GetPositionSecondsAt(fStamp) - m_fAudioOffsetSeconds * m_fRate);
}

// Takes the song time before the music is stopped or paused, and holds it from now on.
void WindowDancing::BeginEnding() {
  m_fEndingSongTime = GetSongTime();
  m_bEndingStarted = true;
}

float WindowDancing::TimingSecondsOf(int iPlayer, float fSongTime) const {
  if (m_pTiming[iPlayer] == m_pSong) return fSongTime;
  return fSongTime + (m_pSong->m_fOffsetSeconds - m_fSongOffsetAtStart);
}

void WindowDancing::GetSongBeatAt(int iPlayer, float fSongTime, float& fBeat, float& fMaxBeatDiff) const {
  float fBPS;
  m_pTiming[iPlayer]->GetBeatAndBPSAtTime(TimingSecondsOf(iPlayer, fSongTime), fBeat, fBPS);
  fMaxBeatDiff = fBPS * m_fRate * JUDGEMENT_WINDOW_SECONDS;  // in beats of the song
}

void WindowDancing::Update(float fDeltaTime) {
  if (m_bPaused) {
    UpdatePause(fDeltaTime);
    return;
  }
  m_Background.Update(fDeltaTime);
  if (!m_bMusicLoaded && !m_bEndingStarted) {
    m_fClock += fDeltaTime * m_fRate;
    m_fClockUpdatedAt = ClockSeconds();
  }
  const float fSongTime = GetSongTime();
  UpdateBackgroundChanges(fSongTime);
  float fBeat, fMaxBeatDiff;
  GetSongBeatAt(0, fSongTime, fBeat, fMaxBeatDiff);
  m_Player1.SetTimingSeconds(TimingSecondsOf(0, fSongTime));
  m_Player1.Update(fDeltaTime, fBeat, fMaxBeatDiff);
  if (m_Selection.m_GameMode == GAME_MODE_VERSUS) {
    GetSongBeatAt(1, fSongTime, fBeat, fMaxBeatDiff);
    m_Player2.SetTimingSeconds(TimingSecondsOf(1, fSongTime));
    m_Player2.Update(fDeltaTime, fBeat, fMaxBeatDiff);
  }

  UpdateDangerAndFailure();

  m_textOffset.Update(fDeltaTime);
  m_fOffsetTextTimeLeft -= fDeltaTime;
  m_sprReady.Update(fDeltaTime);
  m_sprHereWeGo.Update(fDeltaTime);
  m_sprCleared.Update(fDeltaTime);
  m_sprFailed.Update(fDeltaTime);
  m_FrontTransition.Update(fDeltaTime);
  m_BackTransition.Update(fDeltaTime);
  UpdatePlayCues(fDeltaTime);
}

// Everything of the play stands still; only the menu and the held Escape move.
void WindowDancing::UpdatePause(float fDeltaTime) {
  for (int i = 0; i < NUM_PAUSE_CHOICES; ++i) {
    m_textPauseChoices[i].SetColor(i == m_iPauseChoice ? PAUSE_CHOSEN_COLOR : PAUSE_OTHER_COLOR);
    m_textPauseChoices[i].SetZoom(i == m_iPauseChoice ? 1.1f : 1.0f);
  }
  if (m_fEscapeHeldSeconds < 0) return;
  if (INPUT == nullptr || !INPUT->IsBeingPressed({DEVICE_KEYBOARD, SCAN_ESCAPE})) {
    m_fEscapeHeldSeconds = -1;
    return;
  }
  m_fEscapeHeldSeconds += fDeltaTime;
  if (m_fEscapeHeldSeconds >= ESCAPE_HOLD_TO_LEAVE_SECONDS) {
    m_fEscapeHeldSeconds = -1;
    MenuBack();
  }
}

void WindowDancing::Pause() {
  if (m_bPaused || m_bEndingStarted) return;
  m_fPausedSongTime = GetSongTime();
  m_bPaused = true;
  m_iPauseChoice = PAUSE_CONTINUE;
  m_fEscapeHeldSeconds = 0;
  if (m_bMusicLoaded) m_Music.Pause();
  UpdatePause(0);
  DiagnosticTrace::Write("pause %.6f", static_cast<double>(m_fPausedSongTime));
}

// The music goes on from where it was paused; without music the clock counts on from the held
// time from this moment.
void WindowDancing::Continue() {
  if (!m_bPaused) return;
  m_bPaused = false;
  m_fEscapeHeldSeconds = -1;
  if (m_bMusicLoaded)
    m_Music.Play();
  else
    m_fClockUpdatedAt = ClockSeconds();
  DiagnosticTrace::Write("resume %.6f", static_cast<double>(GetSongTime()));
}

// The queued intro of this screen goes with it; the new screen queues its own.
void WindowDancing::Restart() {
  if (m_bEndingStarted) return;
  DiagnosticTrace::Write("restart %.6f", static_cast<double>(GetSongTime()));
  BeginEnding();
  m_Music.Stop();
  WINDOWMGR->ClearMessageQueue();
  WINDOWMGR->SwitchToScreen(ScreenName::Dancing);
}

void WindowDancing::ChoosePause() {
  switch (m_iPauseChoice) {
    case PAUSE_CONTINUE: Continue(); break;
    case PAUSE_RESTART: Restart(); break;
    default: MenuBack(); break;
  }
}

// The background changes follow the song's own tempo map (they are the song's, not a pattern's).
void WindowDancing::UpdateBackgroundChanges(float fSongTime) {
  float fBeat, fBPS;
  m_pSong->GetBeatAndBPSAtTime(fSongTime, fBeat, fBPS);
  m_Background.SetSongBeat(*m_pSong, fBeat);
}

// Danger at a life of 0.25 or less, empty at 0 or less; in versus both lives must be. Nothing
// changes once an ending has begun.
void WindowDancing::UpdateDangerAndFailure() {
  const FailType failType = GetFailType();
  if ((failType != FAIL_ARCADE && failType != FAIL_END_OF_SONG) || m_bFailed || m_bEndingStarted) return;
  const bool bVersus = m_Selection.m_GameMode == GAME_MODE_VERSUS;
  float fLife = m_Player1.GetLife();
  if (bVersus) fLife = std::max(fLife, m_Player2.GetLife());
  m_bDangerGlow = fLife <= 0.25f;
  if (m_bDangerGlow)
    m_Background.SetEffectGlowPulse(5, {1, 0, 0, 0}, {1, 0, 0, 0.5f});
  else
    m_Background.ClearEffect();
  if (fLife <= 0) {
    m_bFailed = true;
    WINDOWMGR->SendMessageToTopWindow(MSG_LIFE_EMPTY, 0);
  }
}

void WindowDancing::Draw() {
  m_Background.Draw();
  m_BackTransition.Draw();
  m_textTitle.Draw();
  m_Player1.Draw();
  if (m_Selection.m_GameMode == GAME_MODE_VERSUS) m_Player2.Draw();
  m_sprReady.Draw();
  m_sprHereWeGo.Draw();
  if (m_fOffsetTextTimeLeft > 0) m_textOffset.Draw();
  if (m_bFailOffInPlay) m_textFailOff.Draw();
  if (m_bPaused) DrawPause();
  m_FrontTransition.Draw();
  m_sprCleared.Draw();
  m_sprFailed.Draw();
}

void WindowDancing::DrawPause() {
  m_rectPauseDim.Draw();
  m_textPaused.Draw();
  for (BitmapText& text : m_textPauseChoices) text.Draw();
}

// Escape is also pad 1's Back: a press of it goes back once, through the key.
void WindowDancing::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  if (m_FrontTransition.IsClosing() || m_bEndingStarted) return;
  if (m_bPaused) {
    const bool bEscape = deviceInput.device == DEVICE_KEYBOARD && deviceInput.button == SCAN_ESCAPE;
    if (bEscape || padInput.button == PAD_BUTTON_BACK) {
      Continue();
    } else if (padInput.button == PAD_BUTTON_UP) {
      m_iPauseChoice = (m_iPauseChoice + NUM_PAUSE_CHOICES - 1) % NUM_PAUSE_CHOICES;
      UpdatePause(0);
    } else if (padInput.button == PAD_BUTTON_DOWN) {
      m_iPauseChoice = (m_iPauseChoice + 1) % NUM_PAUSE_CHOICES;
      UpdatePause(0);
    } else if (padInput.button == PAD_BUTTON_NEXT) {
      ChoosePause();
    }
    return;
  }
  const float fSongTime = GetSongTimeAt(deviceInput.fStamp);
  float fBeat, fMaxBeatDiff;
  GetSongBeatAt(stepInput.player == PLAYER_2 ? 1 : 0, fSongTime, fBeat, fMaxBeatDiff);

  if (deviceInput.device == DEVICE_KEYBOARD) {
    switch (deviceInput.button) {
      case SCAN_ESCAPE: Pause(); return;
      case SCAN_BACKSPACE: Restart(); return;
      case SCAN_F5: ChangeOffset(-0.05f); break;
      case SCAN_F6: ChangeOffset(+0.05f); break;
      case SCAN_F9: SwitchFailRuleOffAndSeek(-5); break;
      case SCAN_F10: SwitchFailRuleOffAndSeek(+5); break;
      default: break;
    }
  }

  if (padInput.button == PAD_BUTTON_BACK) {
    Pause();
    return;
  }
  if (padInput.button == PAD_BUTTON_NEXT) return;  // Next does nothing during play
  if (stepInput.player != PLAYER_NONE && DiagnosticTrace::IsOn())
    DiagnosticTrace::Write(
        "press %d %.6f %.4f %.6f", stepInput.columnBits, static_cast<double>(fSongTime), static_cast<double>(fBeat),
        (deviceInput.fStamp > 0 ? deviceInput.fStamp : ClockSeconds()) + (DiagnosticTrace::Now() - ClockSeconds()));
  if (stepInput.player == PLAYER_1)
    m_Player1.Step(fBeat, stepInput.columnBits, fMaxBeatDiff);
  else if (stepInput.player == PLAYER_2)
    m_Player2.Step(fBeat, stepInput.columnBits, fMaxBeatDiff);
}

void WindowDancing::Release(const DeviceInput& deviceInput, const PadInput&, const StepInput& stepInput) {
  if (m_FrontTransition.IsClosing() || m_bPaused || m_bEndingStarted || stepInput.player == PLAYER_NONE) return;
  const float fSongTime = GetSongTimeAt(deviceInput.fStamp);
  float fBeat, fMaxBeatDiff;
  GetSongBeatAt(stepInput.player == PLAYER_2 ? 1 : 0, fSongTime, fBeat, fMaxBeatDiff);
  if (DiagnosticTrace::IsOn())
    DiagnosticTrace::Write("release %d %.6f %.4f", stepInput.columnBits, static_cast<double>(fSongTime),
                           static_cast<double>(fBeat));
  if (stepInput.player == PLAYER_1)
    m_Player1.Lift(fBeat, stepInput.columnBits, fMaxBeatDiff);
  else if (stepInput.player == PLAYER_2)
    m_Player2.Lift(fBeat, stepInput.columnBits, fMaxBeatDiff);
}

// With the rule off nothing can fail any more in this play: the danger glow goes off with it.
// The song options keep their rule for the next songs.
void WindowDancing::SwitchFailRuleOff() {
  m_bFailOffInPlay = true;
  if (m_bDangerGlow) m_Background.ClearEffect();
  m_bDangerGlow = false;
}

void WindowDancing::ChangeOffset(float fChange) {
  SwitchFailRuleOff();
  m_pSong->m_fOffsetSeconds += fChange;
  m_Offsets.AddOffset(*m_pSong, fChange);  // kept for the next play; may fail quietly
  m_textOffset.SetText(FormatString("Song offset %+.2f s", static_cast<double>(m_Offsets.GetOffset(*m_pSong))));
  m_fOffsetTextTimeLeft = 3;
}

// The music cannot seek (SetPositionSeconds does nothing), so this only switches the rule off.
void WindowDancing::SwitchFailRuleOffAndSeek(float fSeconds) {
  SwitchFailRuleOff();
  m_Music.SetPositionSeconds(m_Music.GetPositionSeconds() + fSeconds);
}

void WindowDancing::MenuBack() {
  if (m_bEndingStarted) return;
  if (m_bPaused) {
    // The held song time stays the field's: the ending holds it on.
    m_bPaused = false;
    m_fEndingSongTime = m_fPausedSongTime;
    m_bEndingStarted = true;
  } else {
    BeginEnding();
  }
  m_Music.Stop();
  m_FrontTransition.CloseWipingLeft(MSG_GO_SELECT_SONG);
}

void WindowDancing::HandleMessage(int message) {
  switch (message) {
    case MSG_LIFE_EMPTY: LifeEmpty(); break;
    case MSG_CHEER:
      if (!m_bFailed && !m_bEndingStarted) m_soundCheer.PlayRandom();
      break;
    case MSG_FAILED_OFF:
      m_sprFailed.StartLeaving();
      WINDOWMGR->SendMessageToTopWindow(MSG_GO_SELECT_SONG, WORD_LEAVING_SECONDS);
      break;
    case MSG_FAILED_ON:
      DiagnosticTrace::Write("play failed");
      m_sprFailed.StartEntering();
      WINDOWMGR->SendMessageToTopWindow(MSG_FAILED_OFF, FAILED_SHOWN_SECONDS);
      m_soundFailed.PlayRandom();
      break;
    case MSG_CLEARED_OFF:
      m_sprCleared.StartLeaving();
      WINDOWMGR->SendMessageToTopWindow(MSG_GO_RESULTS, WORD_LEAVING_SECONDS);
      break;
    case MSG_CLEARED_ON:
      DiagnosticTrace::Write("play cleared");
      m_sprCleared.StartEntering();
      WINDOWMGR->SendMessageToTopWindow(MSG_CLEARED_OFF, CLEARED_SHOWN_SECONDS);
      break;
    case MSG_SONG_END: SongEnded(); break;
    case MSG_GO_RESULTS:
      m_Player1.GetResults(m_Results[0]);
      m_Player2.GetResults(m_Results[1]);
      m_Results[0].m_bFailOff = m_Results[1].m_bFailOff = m_bFailOffInPlay;
      WINDOWMGR->SwitchToScreen(ScreenName::Results);
      break;
    case MSG_GO_SELECT_SONG: GoToSongSelection(); break;
    case MSG_INTRO_OPEN: m_FrontTransition.OpenWipingRight(0); break;
    case MSG_READY_ON:
      m_sprReady.StartEntering();
      m_soundReady.PlayRandom();
      break;
    case MSG_READY_OFF:
      m_BackTransition.OpenWipingRight(0);
      m_sprReady.StartLeaving();
      break;
    case MSG_HERE_WE_GO_ON:
      m_sprHereWeGo.StartEntering();
      m_soundHereWeGo.PlayRandom();
      break;
    case MSG_HERE_WE_GO_OFF: m_sprHereWeGo.StartLeaving(); break;
    default: break;  // 0 from the transitions
  }
}

// Under the end-of-song rule the background greys and play goes on to the song end, which
// then runs the failed ending; under the arcade rule the song stops at once. Nothing once an
// ending has begun.
void WindowDancing::LifeEmpty() {
  if (m_bEndingStarted) return;
  if (GetFailType() != FAIL_ARCADE) {
    m_bDangerGlow = false;
    m_Background.ClearEffect();
    m_Background.SetColor({0.5f, 0.5f, 0.5f, 1});
    return;
  }
  BeginEnding();
  m_Music.Pause();
  AUDIO->PlaySound(m_hFailedClose);
  m_FrontTransition.CloseWipingRight(MSG_FAILED_ON);
}

// Once Back or an arcade failure has begun an ending, the song end changes nothing.
void WindowDancing::SongEnded() {
  if (m_bEndingStarted) return;
  BeginEnding();
  if (m_bFailed) {
    AUDIO->PlaySound(m_hFailedClose);
    m_FrontTransition.CloseWipingRight(MSG_FAILED_ON);
  } else {
    m_FrontTransition.CloseWipingRight(MSG_CLEARED_ON);
    m_soundCleared.PlayRandom();
  }
}
