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

// The folder as the BMS reader takes it: ending in a backslash.
std::string BMSFolder(const std::string& sDir) {
  return sDir.empty() || sDir.back() != '\\' ? sDir + '\\' : sDir;
}

}  // namespace

ReadResult Song::LoadSongInfoFromBMSDir(const std::string& sDirIn) {
  Log("Song::LoadSongInfoFromBMSDir(%s)", sDirIn.c_str());
  const std::string sDir = BMSFolder(sDirIn);
  // Files only: a folder named like "x.bms" is no pattern. A file that cannot be read is an
  // empty pattern.
  std::vector<std::string> texts;
  for (const DirectoryEntry& entry : ReadDirectory(RealPath(sDir))) {
    if (entry.bIsDirectory || !MatchWildcard("*.bms", entry.name)) continue;
    texts.emplace_back();
    ReadSongFile(sDir + entry.name, texts.back());
  }
  ReadResult result = ReadBMS(sDir, std::vector<std::string_view>(texts.begin(), texts.end()));
  if (result) FillInDefaults();
  return result;
}

ReadResult Song::ReadBMS(const std::string& sDirIn, const std::vector<std::string_view>& texts) {
  const std::string sDir = BMSFolder(sDirIn);
  m_sSongDir = sDir;
  std::vector<std::string> parts;
  Split(sDir, "\\", parts, true);
  if (parts.size() > 1) m_sGroupName = parts[1];
  if (texts.empty()) return ReadResult::Refused("no BMS files");

  m_arraySteps.reserve(m_arraySteps.size() + texts.size());  // the records are large: move none
  BmsFile first;
  for (size_t i = 0; i < texts.size(); ++i) {
    BmsFile file;
    file.Parse(texts[i]);
    m_arraySteps.emplace_back();
    m_arraySteps.back().LoadFromBMS(file);
    if (i == 0) first = std::move(file);
  }
  ReadBMSSongInfo(first);
  if (m_BPMSegments.empty()) return ReadResult::Refused(kNoDWITempo);
  return {};
}

// The table comes in key order, which puts channel lines before the header; the header is read
// first, then the tempo channel, then the music start, so the music start always knows the first
// tempo. Of several music-start pairs the one at the latest beat wins.
void Song::ReadBMSSongInfo(const BmsFile& file) {
  for (const auto& [sKey, sValue] : file.m_mapValues) {
    std::string v;
    if (IsBmsChannelKey(sKey) || !BmsFirstPiece(sValue, v)) continue;
    if (sKey == "#GENRE") {
      m_sCreator = BoundedName(ShiftJisTextToUtf8(v));
    } else if (sKey == "#TITLE") {
      m_sTitle = BoundedName(ShiftJisTextToUtf8(std::string_view(v).substr(0, v.find(" <"))));
    } else if (sKey == "#ARTIST") {
      m_sArtist = BoundedName(ShiftJisTextToUtf8(v));
    } else if (sKey == "#BPM") {
      const float fBPM = TempoAsFloat(strtod(v.c_str(), nullptr));
      AddBPMSegment({0.0f, fBPM});
    } else if (sKey == "#BackBMP" || sKey == "#backBMP") {
      if (v.size() <= MAX_PATH_BYTES) m_sBackgroundPath = m_sSongDir + v;
    } else if (sKey == "#WAV99") {
      if (v.size() <= MAX_PATH_BYTES) m_sMusicPath = m_sSongDir + v;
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
