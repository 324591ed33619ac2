#include "song/Song.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/Utils.h"
#include "platform/FileSystem.h"

namespace {

// Beats per second of a tempo: BPM times this 32-bit constant.
constexpr float kMinutesPerSecond = 1.0f / 60.0f;

// What FileSizeInBytes gives for a file it cannot open.
constexpr uint32_t kUnknownSize = 0xFFFFFFFFu;

template <typename Segment>
void AppendAndSort(std::vector<Segment>& list, const Segment& segment) {
  list.emplace_back();
  list.back() = segment;
  std::sort(list.begin(), list.end(),
            [](const Segment& a, const Segment& b) { return a.m_fStartBeat < b.m_fStartBeat; });
}

// True when the text of the file name before its last dot is sStem, ignoring letter case.
bool HasStem(const std::string& sName, const std::string& sStem) {
  const size_t dot = sName.rfind('.');
  const size_t length = dot == std::string::npos ? sName.size() : dot;
  if (length != sStem.size()) return false;
  for (size_t i = 0; i < length; ++i)
    if (FoldCase(sName[i]) != FoldCase(sStem[i])) return false;
  return true;
}

}  // namespace

bool IsUsableBPM(float fBPM) { return std::isfinite(fBPM) && fBPM > 0.0f; }

float TempoAsFloat(double fBPM) {
  if (fBPM > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (fBPM < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(fBPM);  // NaN stays NaN
}

void Song::AddBPMSegment(const BPMSegment& segment) {
  if (!IsUsableBPM(segment.m_fBPM)) {
    Log("Ignoring a tempo of %f BPM at beat %f", segment.m_fBPM, segment.m_fStartBeat);
    return;
  }
  AppendAndSort(m_BPMSegments, segment);
}

void Song::AddFreezeSegment(const FreezeSegment& segment) {
  if (!std::isfinite(segment.m_fFreezeSeconds)) {
    Log("Ignoring a stop of %f seconds at beat %f", segment.m_fFreezeSeconds, segment.m_fStartBeat);
    return;
  }
  AppendAndSort(m_FreezeSegments, segment);
}

// A stop exactly on the start beat of a later segment belongs to that later segment only, so the
// scroll is never held twice for it.
bool Song::SegmentOwnsBeat(size_t iSegment, float fBeat) const {
  const float fStart = m_BPMSegments[iSegment].m_fStartBeat;
  if (iSegment + 1 == m_BPMSegments.size()) return fStart <= fBeat && fBeat <= SONG_END_BEAT;
  return fStart <= fBeat && fBeat < m_BPMSegments[iSegment + 1].m_fStartBeat;
}

// Both lists are sorted, so the stops a segment owns are one run of the stop list, and the runs
// of later segments follow it: one pass over each list.
void Song::GetBeatAndBPSAtTime(float fElapsedSeconds, float& fBeatOut, float& fBPSOut) const {
  float fTime = fElapsedSeconds + m_fOffsetInBeats;
  size_t iFirstFreeze = 0;
  for (size_t i = 0; i < m_BPMSegments.size(); ++i) {
    const float fStart = m_BPMSegments[i].m_fStartBeat;
    const float fEnd = i + 1 < m_BPMSegments.size() ? m_BPMSegments[i + 1].m_fStartBeat : SONG_END_BEAT;
    const float fBPS = m_BPMSegments[i].m_fBPM * kMinutesPerSecond;
    while (iFirstFreeze < m_FreezeSegments.size() && m_FreezeSegments[iFirstFreeze].m_fStartBeat < fStart)
      ++iFirstFreeze;  // before this segment: owned by none from here on
    size_t iEndFreeze = iFirstFreeze;
    float fDuration = (fEnd - fStart) / fBPS;
    while (iEndFreeze < m_FreezeSegments.size() && SegmentOwnsBeat(i, m_FreezeSegments[iEndFreeze].m_fStartBeat))
      fDuration += m_FreezeSegments[iEndFreeze++].m_fFreezeSeconds;
    if (fTime > fDuration) {
      fTime -= fDuration;
      iFirstFreeze = iEndFreeze;
      continue;
    }

    float fBeat = fStart + fTime * fBPS;
    for (size_t f = iFirstFreeze; f < iEndFreeze; ++f) {
      const FreezeSegment& freeze = m_FreezeSegments[f];
      if (freeze.m_fStartBeat > fBeat) break;
      fTime -= freeze.m_fFreezeSeconds;
      fBeat = fStart + fTime * fBPS;
      if (fBeat < freeze.m_fStartBeat) {
        fBeatOut = freeze.m_fStartBeat;
        fBPSOut = fBPS;
        return;
      }
    }
    fBeatOut = fBeat;
    fBPSOut = fBPS;
    return;
  }
}

void Song::GetStepsForGameMode(GameMode mode, std::vector<Steps*>& out) {
  for (Steps& steps : m_arraySteps) {
    bool bAccepted = false;
    switch (mode) {
      case GAME_MODE_SINGLE: bAccepted = steps.m_NotesType == NOTES_TYPE_SINGLE; break;
      case GAME_MODE_6PANELS: bAccepted = steps.m_NotesType == NOTES_TYPE_6PANELS; break;
      case GAME_MODE_VERSUS:
        bAccepted = steps.m_NotesType == NOTES_TYPE_SINGLE || steps.m_NotesType == NOTES_TYPE_COUPLE ||
                    steps.m_NotesType == NOTES_TYPE_BATTLE;
        break;
      case GAME_MODE_DOUBLE: bAccepted = steps.m_NotesType == NOTES_TYPE_DOUBLE; break;
    }
    if (bAccepted) out.push_back(&steps);
  }
}

void Song::GetMetersForGameMode(GameMode mode, int& iEasyOut, int& iMediumOut, int& iHardOut) {
  int iMeters[3];
  Steps* pSteps[3];
  FindMeters(mode, iMeters, pSteps);
  iEasyOut = iMeters[0];
  iMediumOut = iMeters[1];
  iHardOut = iMeters[2];
}

void Song::GetMeterStepsForGameMode(GameMode mode, Steps* (&pStepsOut)[3]) {
  int iMeters[3];
  FindMeters(mode, iMeters, pStepsOut);
}

void Song::FindMeters(GameMode mode, int (&iMetersOut)[3], Steps* (&pStepsOut)[3]) {
  enum { EASY, MEDIUM, HARD };
  for (int i = 0; i < 3; ++i) {
    iMetersOut[i] = -1;
    pStepsOut[i] = nullptr;
  }
  const auto take = [&](int iSlot, Steps* pSteps) {
    iMetersOut[iSlot] = pSteps->m_iMeter;
    pStepsOut[iSlot] = pSteps;
  };
  std::vector<Steps*> patterns;
  GetStepsForGameMode(mode, patterns);
  for (Steps* pSteps : patterns) {
    const int iMeter = pSteps->m_iMeter;
    switch (pSteps->m_DifficultyClass) {
      case DIFFICULTY_BASIC: take(EASY, pSteps); break;
      case DIFFICULTY_ANOTHER: take(MEDIUM, pSteps); break;
      case DIFFICULTY_MANIAC: take(HARD, pSteps); break;
      case DIFFICULTY_OTHER:
        if (iMetersOut[EASY] == -1 && iMeter <= 4)
          take(EASY, pSteps);
        else if (iMetersOut[HARD] == -1 && iMeter >= 7)
          take(HARD, pSteps);
        else if (iMetersOut[MEDIUM] == -1)
          take(MEDIUM, pSteps);
        break;
    }
  }
}

bool Song::HasMusicFile() const { return !m_sMusicPath.empty() && FileExists(m_sMusicPath); }

// A BMS song's folder is its own. A DWI song's folder is its group's, shared by every DWI song of
// the group, so only the files named like the DWI file itself ("mysong.ogg" for "mysong.dwi")
// are the song's. Folders are never taken, whatever their names: a folder called "art.png" is
// no picture. (A file whose size cannot be read, such as a link to nothing, is listed but never
// becomes the banner or the background: FillInDefaults skips it.)
std::vector<std::string> Song::ListOwnFiles(std::initializer_list<const char*> masks) const {
  std::string sDrive, sDir, sFileName, sExtension;
  if (!m_sSongFilePath.empty()) SplitPath(false, m_sSongFilePath, sDrive, sDir, sFileName, sExtension);
  std::vector<std::string> own;
  for (const DirectoryEntry& entry : ReadDirectory(RealPath(m_sSongDir)))
    if (!entry.bIsDirectory && (m_sSongFilePath.empty() || HasStem(entry.name, sFileName))) own.push_back(entry.name);
  std::vector<std::string> names;
  for (const char* sMask : masks)
    for (const std::string& sName : own)
      if (MatchWildcard(sMask, sName)) names.push_back(sName);
  return names;
}

std::string Song::OwnFilePath(const std::string& sName) const {
  return m_sSongFilePath.empty() ? m_sSongDir + sName : m_sSongDir + "\\" + sName;
}

void Song::FillInDefaults() {
  ShrinkPatterns();
  if (m_sTitle.empty()) m_sTitle = "Untitled song";
  if (m_sArtist.empty()) m_sArtist = "Unknown artist";
  if (m_sCreator.empty()) m_sCreator = "Unknown creator";

  if (m_BPMSegments.empty()) FATAL_ERROR(FormatString("No #BPM specified in '%s.'", m_sSongFilePath.c_str()));

  if (m_sMusicPath.empty() || !FileExists(m_sMusicPath)) {
    const std::vector<std::string> music = ListOwnFiles({"*.mp3", "*.ogg", "*.wav"});
    m_sMusicPath = music.empty() ? std::string() : OwnFilePath(music.front());
  }

  if (m_sBannerPath.empty() || !FileExists(m_sBannerPath)) {
    uint32_t iSmallest = kUnknownSize;
    std::string sBanner;
    for (const std::string& sName : ListOwnFiles({"*.png", "*.jpg", "*.bmp"})) {
      const uint32_t iSize = FileSizeInBytes(OwnFilePath(sName));
      if (iSize == kUnknownSize) continue;  // cannot be opened: never the banner
      if (iSize < iSmallest) {
        iSmallest = iSize;
        sBanner = sName;
      }
    }
    m_sBannerPath = sBanner.empty() ? "Banners\\default.png" : OwnFilePath(sBanner);
  }

  if (!m_sBackgroundPath.empty() && FileExists(m_sBackgroundPath)) return;
  uint32_t iLargest = 0;
  std::string sBackground;
  for (const std::string& sName : ListOwnFiles({"*.avi", "*.mpg", "*.mpeg", "*.png", "*.jpg", "*.bmp"})) {
    const uint32_t iSize = FileSizeInBytes(OwnFilePath(sName));
    if (iSize == kUnknownSize) continue;  // cannot be opened: never the background
    if (iSize > iLargest) {
      iLargest = iSize;
      sBackground = sName;
    }
  }
  m_sBackgroundPath = sBackground.empty() ? "Backgrounds\\default.png" : OwnFilePath(sBackground);
}

void Song::ShrinkPatterns() {
  for (Steps& steps : m_arraySteps) {
    steps.m_TapRows.ShrinkToFit();
    steps.m_HoldNotes.shrink_to_fit();
  }
}
