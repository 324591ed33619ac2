// WindowDancing: the screen a song is played on. It plays the song's music on a stream of its
// own (or counts 100 s on a clock when there is none), turns the music position into each
// player's beat every frame (on their own pattern's tempo map), feeds one or two players with it
// and with the presses, runs the intro words and announcer lines, decides cleared or failed by
// the fail rule, and hands over to the results screen or back to the song selection. At the song
// options' rate r the music (or the clock) runs r seconds of music a real second and everything
// in the song follows it, while the judgement window stays a quarter of a real second; the pitch
// shifts the music only. The mouse pointer is hidden for the screen's life.
// Not for: choosing the song or the patterns (the selection holds them when it is built) or judging
// (the players).
#pragma once

#include <vector>

#include "actors/Background.h"
#include "actors/BitmapText.h"
#include "actors/SolidRect.h"
#include "actors/UnicodeText.h"
#include "gameplay/ConvergingSprite.h"
#include "gameplay/Player.h"
#include "sound/MusicStream.h"
#include "sound/SoundSet.h"
#include "ui/TransitionFade.h"
#include "ui/TransitionStarWipe.h"
#include "ui/Window.h"
#include "song/SongOffsets.h"
#include "state/Selection.h"
#include "state/Settings.h"
#include "platform/SettingRegistry.h"

class Song;
class TimingData;

class WindowDancing : public Window {
 public:
  // The screen's messages (sent to itself, or by its transitions when they finish). When the
  // intro's and the endings' messages come is in the timeline at the top of WindowDancing.cpp.
  enum {
    MSG_LIFE_EMPTY = 90,
    MSG_CHEER,
    MSG_FAILED_OFF,
    MSG_FAILED_ON,
    MSG_CLEARED_OFF,
    MSG_CLEARED_ON,
    MSG_SONG_END,
    MSG_GO_RESULTS,
    MSG_GO_SELECT_SONG,
    MSG_INTRO_OPEN,
    MSG_READY_ON,
    MSG_READY_OFF,
    MSG_HERE_WE_GO_ON,
    MSG_HERE_WE_GO_OFF,
  };
  // The pause menu's choices, top to bottom.
  enum PauseChoice { PAUSE_CONTINUE, PAUSE_RESTART, PAUSE_LEAVE, NUM_PAUSE_CHOICES };

  // Plays the selection's current song with its current patterns (player 2 only when it has one),
  // placed by the game mode, at the song options' rate and pitch: stops the menu music and
  // starts the song's, queues the song end at the music's length (100 s without music), the
  // intro timeline and a cheer every 15 s of music (music times divided by the rate). Both
  // transitions start closed.
  WindowDancing(Selection& selection, PlayResults& results, SongOffsets& offsets, const Settings& settings);
  // Stops the music.
  ~WindowDancing() override;

  // Background, song time and beat, players, danger and failure, texts, words, transitions.
  void Update(float fDeltaTime) override;
  // Background, back transition, players, intro words, offset text, front transition, ending
  // words.
  void Draw() override;
  // Ignored while the front transition closes. Escape (pad 1's Back) pauses; Backspace restarts;
  // F5 and F6 move the song's offset by 0.05 s (kept for the song's next plays) and switch the
  // fail rule off for this play; F9 and F10 (which cannot seek) switch it off; step presses go to
  // their player, judged at the song beat of the moment the press arrived (its stamp). While
  // paused: Up and Down move on the menu, Next (Return) chooses, Escape again continues; the
  // steps are not judged.
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  // A release of a player's column, judged at its stamp's song time (lifts).
  void Release(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  // The timeline, the endings and the way out (see the message list above); others are ignored.
  void HandleMessage(int message) override;
  // Stops the music and closes the front transition to the left, then the song selection.
  // Nothing once an ending has begun.
  void MenuBack() override;

  // What the screen shows, for reading its state.
  const Player& GetPlayer(int iPlayer) const { return iPlayer == 0 ? m_Player1 : m_Player2; }
  const Background& GetBackground() const { return m_Background; }
  const ConvergingSprite& GetReady() const { return m_sprReady; }
  const ConvergingSprite& GetHereWeGo() const { return m_sprHereWeGo; }
  const ConvergingSprite& GetCleared() const { return m_sprCleared; }
  const ConvergingSprite& GetFailedWord() const { return m_sprFailed; }
  const TransitionStarWipe& GetFrontTransition() const { return m_FrontTransition; }
  const TransitionFade& GetBackTransition() const { return m_BackTransition; }
  const BitmapText& GetOffsetText() const { return m_textOffset; }
  const UnicodeText& GetTitleText() const { return m_textTitle; }
  const SoundSet& GetCheer() const { return m_soundCheer; }
  float GetOffsetTextTimeLeft() const { return m_fOffsetTextTimeLeft; }
  bool IsFailed() const { return m_bFailed; }
  // The music's position less the audio offset, or the clock without music, in seconds of
  // music; from the moment an ending begins, the time it began at.
  float GetSongTime();
  // The song time at the clock instant fStamp (ClockSeconds; 0 is now): the music's position
  // at that instant less the audio offset while the song plays, the held time once an ending
  // has begun.
  float GetSongTimeAt(double fStamp);
  // Pausing stops the music, the clock, the arrows, the song end and the cheers where they are;
  // continuing starts them from there. Restarting builds the screen again with the same
  // selection and options: the song starts from its first beat at once.
  void Pause();
  void Continue();
  void Restart();
  bool IsPaused() const { return m_bPaused; }
  int GetPauseChoice() const { return m_iPauseChoice; }
  // This play's fail rule: the song options' until a key switches it off (for this play only).
  FailType GetFailType() const { return m_bFailOffInPlay ? FAIL_OFF : m_Selection.m_SongOptions.m_FailType; }
  // The song's own music stream (not loaded when the song has none).
  const MusicStream& GetMusic() const { return m_Music; }

 private:
  Selection& m_Selection;
  PlayResults& m_Results;
  SongOffsets& m_Offsets;
  const Settings& m_Settings;
  // The parts of the constructor: the players and their patterns placed by the game mode; the
  // words, background and sounds; the song's music (or the clock), giving the length
  // of music to play; the song end, the intro and the cheers queued.
  void LoadPlayers();
  void LoadWordsAndSounds();
  float StartMusic();
  void QueueTimeline(float fLength);
  // Player iPlayer's beat at the song time, on the tempo map of that player's pattern, and the
  // judgement window in its beats.
  void GetSongBeatAt(int iPlayer, float fSongTime, float& fBeat, float& fMaxBeatDiff) const;
  // The song time on the clock of that player's tempo map.
  float TimingSecondsOf(int iPlayer, float fSongTime) const;
  // Shows the song's background changes at the song beat of the song time.
  void UpdateBackgroundChanges(float fSongTime);
  void UpdateDangerAndFailure();
  void ChangeOffset(float fChange);
  void SwitchFailRuleOffAndSeek(float fSeconds);
  void SwitchFailRuleOff();
  void BeginEnding();
  void SongEnded();
  void LifeEmpty();

  Song* m_pSong;
  // The tempo map of each player's pattern (its own or the song's; the song's for a player
  // without one); a pattern with its own map follows the player's kept nudges and the offset
  // changes made in play as the song's does (m_fSongOffsetAtStart: the song's offset without
  // any of them).
  const TimingData* m_pTiming[2];
  float m_fSongOffsetAtStart;
  float m_fRate;                 // music seconds per real second, from the song options
  bool m_bFailOffInPlay = false;  // a key switched the fail rule off for this play
  double m_fAudioOffsetSeconds;  // the game options' audio offset
  bool m_bFailed = false;
  BitmapText m_textOffset;
  UnicodeText m_textTitle;  // the song's title (a player's text), between the life meters and the arrows
  float m_fOffsetTextTimeLeft = 0.0f;
  Background m_Background;
  ConvergingSprite m_sprReady;
  ConvergingSprite m_sprHereWeGo;
  ConvergingSprite m_sprCleared;
  ConvergingSprite m_sprFailed;
  Player m_Player1;
  Player m_Player2;
  SoundSet m_soundReady;
  SoundSet m_soundHereWeGo;
  SoundSet m_soundCheer;
  SoundSet m_soundBad;  // loaded, never played
  SoundSet m_soundCleared;
  HSAMPLE m_hFailedClose = 0;
  SoundSet m_soundFailed;
  bool m_bMusicLoaded = false;
  MusicStream m_Music;
  float m_fClock = 0.0f;
  double m_fClockUpdatedAt = 0;  // ClockSeconds when m_fClock last moved
  TransitionStarWipe m_FrontTransition;
  TransitionFade m_BackTransition;
  // Set once Back, an arcade failure or the song end has begun an ending. From then on the song
  // time stands still at m_fEndingSongTime (the stopped music would read 0), and Back, an empty
  // life, the song end still queued and the cheers do nothing.
  bool m_bEndingStarted = false;
  float m_fEndingSongTime = 0.0f;
  // The red pulse of danger is on the background.
  bool m_bDangerGlow = false;
  // The song end and the cheers, in real seconds of play still to run: they wait while paused
  // (the window manager's queue would not).
  struct PlayCue {
    int message;
    float fSecondsLeft;
  };
  std::vector<PlayCue> m_PlayCues;
  void UpdatePlayCues(float fDeltaTime);
  // The pause: the song time it holds, the menu, and how long Escape has been held since it
  // paused (a second leaves the song).
  bool m_bPaused = false;
  float m_fPausedSongTime = 0.0f;
  int m_iPauseChoice = PAUSE_CONTINUE;
  float m_fEscapeHeldSeconds = -1.0f;  // < 0: not held since the pause
  SolidRect m_rectPauseDim;
  BitmapText m_textPaused;
  BitmapText m_textPauseChoices[NUM_PAUSE_CHOICES];
  BitmapText m_textFailOff;
  void UpdatePause(float fDeltaTime);
  void DrawPause();
  void ChoosePause();
};

// "RandomVis": a random visualization behind a song that has no movie of its own.
extern const SettingDecl kRandomVisSetting;
