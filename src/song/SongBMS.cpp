// The BMS reader of Song: a folder of BMS files, one step pattern each; the song's own data comes
// from the first file.
#include <cctype>
#include <cstdlib>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/BmsFile.h"
#include "song/Song.h"

namespace {

constexpr float kMinutesPerSecond = 1.0f / 60.0f;

// The value of a two-character hexadecimal pair; 0 (no event) when it is not hexadecimal.
int HexPair(const std::string& sValue, size_t iAt) {
  if (!isxdigit(static_cast<unsigned char>(sValue[iAt])) || !isxdigit(static_cast<unsigned char>(sValue[iAt + 1])))
    return 0;
  return static_cast<int>(strtol(sValue.substr(iAt, 2).c_str(), nullptr, 16));
}

}  // namespace

bool Song::LoadSongInfoFromBMSDir(const std::string& sDirIn) {
  Log("Song::LoadSongInfoFromBMSDir(%s)", sDirIn.c_str());
  std::string sDir = sDirIn;
  if (sDir.empty() || sDir.back() != '\\') sDir += '\\';
  m_sSongDir = sDir;

  std::vector<std::string> parts;
  Split(sDir, "\\", parts, true);
  for (size_t p = 0; p < parts.size(); ++p) Log("sDirectoryParts[%d] = '%s'", static_cast<int>(p), parts[p].c_str());
  if (parts.size() > 1) m_sGroupName = parts[1];

  // Files only: a folder named like "x.bms" is no pattern.
  std::vector<std::string> files;
  for (const DirectoryEntry& entry : ReadDirectory(RealPath(sDir)))
    if (!entry.bIsDirectory && MatchWildcard("*.bms", entry.name)) files.push_back(entry.name);
  if (files.empty()) FATAL_ERROR(FormatString("Couldn't find any BMS files in '%s'", sDir.c_str()));

  m_arraySteps.reserve(m_arraySteps.size() + files.size());  // the records are large: move none
  for (const std::string& sFile : files) {
    m_arraySteps.emplace_back();
    m_arraySteps.back().LoadFromBMSFile(sDir + sFile);
  }

  ReadBMSSongInfo(sDir + files.front());
  for (size_t i = 0; i < m_BPMSegments.size(); ++i)
    Log("There is a BPM change at beat fd, BPM %f, index %d", m_BPMSegments[i].m_fBPM, static_cast<int>(i));

  FillInDefaults();
  return true;
}

// The table comes in key order, which puts channel lines before the header; the header is read
// first, then the tempo channel, then the music start, so the music start always knows the first
// tempo. Of several music-start pairs the one at the latest beat wins.
void Song::ReadBMSSongInfo(const std::string& sPath) {
  BmsFile file(sPath);
  file.ReadFile();

  for (const auto& [sKey, sValue] : file.m_mapValues) {
    std::string v;
    if (IsBmsChannelKey(sKey) || !BmsFirstPiece(sValue, v)) continue;
    if (sKey == "#GENRE") {
      m_sCreator = v;
    } else if (sKey == "#TITLE") {
      m_sTitle = v.substr(0, v.find(" <"));
    } else if (sKey == "#ARTIST") {
      m_sArtist = v;
    } else if (sKey == "#BPM") {
      const float fBPM = TempoAsFloat(strtod(v.c_str(), nullptr));
      AddBPMSegment({0.0f, fBPM});
      Log("Inserting new BPM change at beat %f, BPM %f", 0.0, fBPM);
    } else if (sKey == "#BackBMP" || sKey == "#backBMP") {
      m_sBackgroundPath = m_sSongDir + v;
    } else if (sKey == "#WAV99") {
      m_sMusicPath = m_sSongDir + v;
    }
  }

  for (int iChannel : {3, 1}) {
    for (const auto& [sKey, sValue] : file.m_mapValues) {
      std::string v;
      if (!IsBmsChannelKey(sKey) || BmsChannelNumber(sKey) != iChannel) continue;
      if (!BmsFirstPiece(sValue, v)) continue;
      const int iMeasure = BmsChannelMeasure(sKey);
      const size_t n = v.size() / 2;
      for (size_t k = 0; k < n; ++k) {
        const int x = HexPair(v, 2 * k);
        if (x == 0) continue;
        const float fBeat = RowToBeat(BmsPairRow(iMeasure, k, n));
        if (iChannel == 3)
          AddBPMSegment({fBeat, static_cast<float>(x)});
        else if (!m_BPMSegments.empty())  // without a tempo the song is refused later
          m_fOffsetSeconds = fBeat / (m_BPMSegments[0].m_fBPM * kMinutesPerSecond);
      }
    }
  }
}
