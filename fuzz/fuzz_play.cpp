// Fuzz target: a song played. The input is a song file (DWI, BMS, SM or SSC) followed by the player's
// options and presses; every pattern the reader made of it is played as the gameplay screen
// plays it, from the start of the song to past its last note: the song beat at each moment, the
// rules of play judging the presses and the misses, the note field and its displays drawn on the
// recording device every frame. Afterwards no texture may be left.
//
// Input: byte 0 picks the reader (bit 0 BMS; else bit 1 SM, or SSC with bit 2 too; else DWI);
// the song file follows, up to the first zero byte. After it: two bytes of options (see
// ReadPlay), then presses and releases of two bytes each: the wait since the previous one in
// 1/64 s, and the pad button (bit 7 pad 2, the rest modulo 6 Left, UpLeft, Down, Up, UpRight,
// Right; a release when the rest divided by 6 is odd). Without a zero byte the patterns are
// played unpressed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "base/Utils.h"
#include "gameplay/Player.h"
#include "graphics/RecordingDevice.h"
#include "input/InputMapping.h"
#include "song/Song.h"
#include "song/Steps.h"

namespace {

// A frame at every press, and between presses at least every quarter of a second (the rules
// take long frames as the game's do); the drawing is what costs, so the frames of one input are
// few and shared by its patterns.
constexpr float kFrameSeconds = 0.25f;
constexpr float kRunOutSeconds = 0.5f;  // frame length after the last press
constexpr float kLongestPlay = 600.0f;  // seconds of song time, at most
constexpr int kFramesPerInput = 600;
constexpr int kLeastFramesPerPattern = 20;

struct Press {
  float fTime;  // song time in seconds
  PadInput pad;
  bool bRelease;  // the button let go (lifts), not pressed
};

struct Play {
  PlayerOptions options;
  bool bSinglesInVersus = false;  // single patterns played by both players
  std::vector<Press> presses;
};

// Byte 0: speed (modulo 6), then effect (modulo 3), appearance (modulo 4), reverse scroll and
// little. Byte 1: turn (modulo 5), then holds off, colour (modulo 3) and singles in versus.
Play ReadPlay(const uint8_t* data, size_t size) {
  Play play;
  if (size >= 2) {
    static const float kSpeeds[] = {1.0f, 1.5f, 2.0f, 3.0f, 5.0f, 8.0f};
    unsigned a = data[0], b = data[1];
    play.options.m_fSpeed = kSpeeds[a % 6];
    a /= 6;
    play.options.m_Effect = static_cast<EffectType>(a % 3);
    a /= 3;
    play.options.m_Appear = static_cast<AppearType>(a % 4);
    a /= 4;
    play.options.m_bReverseScroll = (a & 1) != 0;
    play.options.m_bLittle = (a & 2) != 0;
    play.options.m_Turn = static_cast<TurnType>(b % 5);
    b /= 5;
    play.options.m_bFreezes = (b & 1) == 0;
    b /= 2;
    play.options.m_Color = static_cast<ColorType>(b % 3);
    b /= 3;
    play.bSinglesInVersus = (b & 1) != 0;
    data += 2;
    size -= 2;
  }
  float fTime = 0;
  for (size_t i = 0; i + 1 < size; i += 2) {
    fTime += static_cast<float>(data[i]) / 64;
    const int iButton = data[i + 1] & 0x7f;
    play.presses.push_back({fTime, PadInput{data[i + 1] & 0x80 ? PAD_2 : PAD_1, iButton % 6}, (iButton / 6) % 2 == 1});
  }
  return play;
}

// The beat of the pattern's last tap or hold end.
float LastBeat(const Steps& steps) {
  int iLast = steps.m_TapRows.empty() ? 0 : (*(steps.m_TapRows.end() - 1)).row;
  for (const HoldNote& hold : steps.m_HoldNotes) iLast = std::max({iLast, hold.iStartRow, hold.iEndRow});
  return RowToBeat(iLast);
}

// Plays one pattern as the gameplay screen does: each frame the song beat at the song time, the
// players' update, the presses of the frame, then the drawing.
void PlayPattern(const Song& song, const Steps& steps, const Play& play, int iMaxFrames, RecordingDevice& device) {
  const bool bSplit = steps.m_NotesType == NOTES_TYPE_COUPLE || steps.m_NotesType == NOTES_TYPE_BATTLE;
  GameMode mode = GAME_MODE_SINGLE;
  switch (steps.m_NotesType) {
    case NOTES_TYPE_SINGLE: mode = play.bSinglesInVersus ? GAME_MODE_VERSUS : GAME_MODE_SINGLE; break;
    case NOTES_TYPE_6PANELS: mode = GAME_MODE_6PANELS; break;
    case NOTES_TYPE_COUPLE:
    case NOTES_TYPE_BATTLE: mode = GAME_MODE_VERSUS; break;
    case NOTES_TYPE_DOUBLE: mode = GAME_MODE_DOUBLE; break;
  }
  const bool bVersus = mode == GAME_MODE_VERSUS;
  Player player1(play.options, 0, mode), player2(play.options, 1, mode);
  player1.Load(steps, bSplit, false);
  if (bVersus) player2.Load(steps, false, bSplit);
  player1.SetX(bVersus ? 160 : 320);
  player2.SetX(480);

  const float fEndBeat = LastBeat(steps);
  float fTime = 0, fBeat = 0, fBPS = 0;
  size_t iNext = 0;
  for (int iFrame = 0; iFrame < iMaxFrames && fTime <= kLongestPlay; ++iFrame) {
    float fDeltaTime = kRunOutSeconds;
    if (iNext < play.presses.size())
      fDeltaTime = std::min(kFrameSeconds, play.presses[iNext].fTime - fTime);
    else if (iFrame > 0 && fBeat > fEndBeat + fBPS + 1)  // past the last note and its window
      break;
    fTime += fDeltaTime;
    // Past the end of the last tempo segment (beat 40000: seconds away at a tempo of millions)
    // GetBeatAndBPSAtTime writes neither value, and the gameplay screen would go on with
    // uninitialised ones. That belongs to the readers' tempo checks, mended elsewhere: the play
    // ends there.
    fBPS = std::numeric_limits<float>::quiet_NaN();
    song.GetBeatAndBPSAtTime(fTime, fBeat, fBPS);
    if (std::isnan(fBPS)) break;
    const float fMaxBeatDiff = fBPS * 0.25f;
    player1.Update(fDeltaTime, fBeat, fMaxBeatDiff);
    if (bVersus) player2.Update(fDeltaTime, fBeat, fMaxBeatDiff);
    for (; iNext < play.presses.size() && play.presses[iNext].fTime <= fTime; ++iNext) {
      StepInput step;
      InputMapping::PadToStep(mode, play.presses[iNext].pad, step);
      Player* pPlayer = step.player == PLAYER_1 ? &player1 : step.player == PLAYER_2 && bVersus ? &player2 : nullptr;
      if (pPlayer == nullptr) continue;
      if (play.presses[iNext].bRelease)
        pPlayer->Lift(fBeat, step.columnBits, fMaxBeatDiff);
      else
        pPlayer->Step(fBeat, step.columnBits, fMaxBeatDiff);
    }
    player1.Draw();
    if (bVersus) player2.Draw();
    device.ClearStrips();
  }
  PlayerResults results;
  player1.GetResults(results);
  player2.GetResults(results);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  RecordingDevice& device = FuzzRecordingScreen();
  if (size == 0) return 0;
  const bool bBMS = (data[0] & 1) != 0;
  const bool bSM = !bBMS && (data[0] & 2) != 0;
  const char* const sSMPath = (data[0] & 4) != 0 ? "Songs\\Fuzz\\Fuzz Song\\fuzz.ssc" : "Songs\\Fuzz\\Fuzz Song\\fuzz.sm";
  const uint8_t* pSong = data + 1;
  const uint8_t* pZero = static_cast<const uint8_t*>(memchr(pSong, 0, size - 1));
  const size_t iSongSize = pZero ? static_cast<size_t>(pZero - pSong) : size - 1;
  const Play play = pZero ? ReadPlay(pZero + 1, size - 1 - iSongSize - 1) : Play();
  SeedRandom(1);  // the shuffle turn, the same for every run of an input

  RunReader([&] {
    Song song;
    const std::string_view text(reinterpret_cast<const char*>(pSong), iSongSize);
    const ReadResult result = bBMS  ? song.ReadBMS("BMSs\\Fuzz\\Fuzz Song", {text})
                              : bSM ? song.ReadSM(text, sSMPath)
                                    : song.ReadDWI(text, "DWIs\\Fuzz\\fuzz.dwi");
    if (!result) return;  // refused: nothing to play
    const int iPatterns = static_cast<int>(song.m_arraySteps.size());
    const int iFramesEach = std::max(kLeastFramesPerPattern, kFramesPerInput / std::max(iPatterns, 1));
    for (const Steps& steps : song.m_arraySteps) PlayPattern(song, steps, play, iFramesEach, device);
  });
  device.ClearStrips();
  CheckTexturesLeft(0);
  return 0;
}
