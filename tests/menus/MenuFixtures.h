// Small songs for the menu screen tests, added straight to the game state's library (which owns and
// deletes them): the generated default banner and background, a short generated sound as the
// music, and the tempos and patterns a test needs.
#pragma once

#include <string>
#include <vector>

#include "state/GameState.h"
#include "support/ScreenHarness.h"
#include "song/Song.h"
#include "song/Steps.h"

struct PatternInfo {
  NotesType type;
  int meter;
  std::string description;
  DifficultyClass difficulty = DIFFICULTY_BASIC;
  StepsDifficulty named = STEPS_DIFFICULTY_NONE;  // an SM or SSC pattern's difficulty name
};

inline Song* AddSong(const std::string& sGroup, const std::string& sTitle, std::vector<float> bpms = {120},
                     const std::vector<PatternInfo>& patterns = {}, bool bMusic = true) {
  Song* pSong = new Song;
  pSong->m_sGroupName = sGroup;
  pSong->m_sTitle = sTitle;
  pSong->m_sBannerPath = "Banners\\default.png";
  pSong->m_sBackgroundPath = "Backgrounds\\default.png";
  pSong->m_sMusicPath = bMusic ? "Sounds\\change.mp3" : "";
  float fBeat = 0;
  for (float fBPM : bpms) {
    pSong->m_BPMSegments.push_back({fBeat, fBPM});
    fBeat += 16;
  }
  for (const PatternInfo& info : patterns) {
    Steps& steps = pSong->m_arraySteps.emplace_back();
    steps.m_NotesType = info.type;
    steps.m_iMeter = info.meter;
    steps.m_sDescription = info.description;
    steps.m_DifficultyClass = info.difficulty;
    steps.m_Difficulty = info.named;
  }
  TestState().library.m_pSongs.emplace_back(pSong);
  return pSong;
}
