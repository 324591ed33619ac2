// The DWI reader of Song: one text file of ";"-ended, ":"-separated statements per song.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/Song.h"

namespace {

// Positions in #FREEZE and #CHANGEBPM count sixteenth notes, a quarter beat each (taken as a
// float first, so that no position, however far, overflows on the way).
float SixteenthToBeat(std::string_view sPosition) {
  return static_cast<float>(strtol(std::string(sPosition).c_str(), nullptr, 10)) * 0.25f;
}

// A #FREEZE length in milliseconds as seconds; one too long for a float is infinite (so no stop,
// see AddFreezeSegment) instead of an undefined conversion.
float MillisecondsToSeconds(std::string_view sMilliseconds) {
  const double fSeconds = strtod(std::string(sMilliseconds).c_str(), nullptr) * 0.001;
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (std::fabs(fSeconds) > std::numeric_limits<float>::max()) return fSeconds > 0 ? kInfinity : -kInfinity;
  return static_cast<float>(fSeconds);
}

// The "position=value" pairs of a #FREEZE or #CHANGEBPM value; a pair without "=" is skipped.
std::vector<std::vector<std::string_view>> ReadPairs(std::string_view sValue) {
  std::vector<std::string_view> pieces, pair;
  SplitViews(sValue, ',', pieces);
  std::vector<std::vector<std::string_view>> pairs;
  for (const std::string_view sPiece : pieces) {
    SplitViews(sPiece, '=', pair);
    if (pair.size() >= 2) pairs.push_back(pair);
  }
  return pairs;
}

// Takes each "\n", and a "\r" just before one, out of the text: the file's lines one after
// another. Each run between line feeds is moved down over the line ends taken out so far.
void JoinLines(std::string& sText) {
  char* const pBegin = sText.data();
  const char* const pEnd = pBegin + sText.size();
  char* pOut = pBegin;
  for (const char* p = pBegin; p < pEnd;) {
    const char* pFeed = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(pEnd - p)));
    const char* pLineEnd = pFeed != nullptr ? pFeed : pEnd;
    if (pFeed != nullptr && pLineEnd > p && pLineEnd[-1] == '\r') --pLineEnd;
    memmove(pOut, p, static_cast<size_t>(pLineEnd - p));
    pOut += pLineEnd - p;
    p = pFeed != nullptr ? pFeed + 1 : pEnd;
  }
  sText.resize(static_cast<size_t>(pOut - pBegin));
}

bool IsStepsTag(std::string_view sTag) { return sTag == "#SINGLE" || sTag == "#DOUBLE" || sTag == "#COUPLE"; }

// The number of tokens a statement needs before it has all its values.
size_t TokensNeeded(std::string_view sTag) {
  if (sTag == "#SINGLE") return 4;
  if (sTag == "#DOUBLE" || sTag == "#COUPLE") return 5;
  return 2;
}

}  // namespace

void Song::LookUpTreePictures(const std::string& sRoot, const std::string& sFileName) {
  for (const char* sExt : kMovieExtensions) {
    const std::string sCandidate =
        FormatString("%s\\Backgrounds\\%s\\%s.%s", sRoot.c_str(), m_sGroupName.c_str(), sFileName.c_str(), sExt);
    if (FileExists(sCandidate)) {
      m_sBackgroundPath = sCandidate;
      break;
    }
  }
  if (m_sBackgroundPath.empty())
    m_sBackgroundPath =
        FormatString("%s\\Backgrounds\\%s\\%s.png", sRoot.c_str(), m_sGroupName.c_str(), sFileName.c_str());
  m_sBannerPath = FormatString("%s\\Banners\\%s\\%s.png", sRoot.c_str(), m_sGroupName.c_str(), sFileName.c_str());
}

ReadResult Song::LoadFromDWIFile(const std::string& sPath, const std::string& sRoot) {
  Log("Song::LoadFromDWIFile(%s)", sPath.c_str());
  std::string sText;
  if (!ReadSongFile(sPath, sText)) return ReadResult::Refused(CannotOpen());
  ReadResult result = ReadJoinedDWI(sText, sPath);
  if (!result) return result;
  // A DWI file of a song folder has its pictures beside it (FillInDefaults finds them).
  if (!m_bSongFolder) {
    std::string sDrive, sDir, sFileName, sExtension;
    SplitPath(false, sPath, sDrive, sDir, sFileName, sExtension);
    LookUpTreePictures(sRoot, sFileName);
  }
  FillInDefaults();
  return result;
}

ReadResult Song::ReadDWI(std::string_view text, const std::string& sPath) {
  std::string sText(text);
  return ReadJoinedDWI(sText, sPath);
}

ReadResult Song::ReadJoinedDWI(std::string& sText, const std::string& sPath) {
  m_sSongFilePath = sPath;

  std::string sDrive, sDir, sFileName, sExtension;
  SplitPath(false, sPath, sDrive, sDir, sFileName, sExtension);
  m_sSongDir = sDir;
  const size_t lastSlash = sDir.rfind('\\');
  m_sGroupName = lastSlash == std::string::npos ? sDir : sDir.substr(lastSlash + 1);
  m_sBackgroundPath.clear();
  m_sBannerPath.clear();

  JoinLines(sText);  // statements may span lines

  // The statements split at ":", as views into the text.
  std::vector<std::string_view> statements;
  SplitViews(sText, ';', statements);
  std::vector<std::vector<std::string_view>> parsed(statements.size());
  size_t iPatterns = 0;
  for (size_t i = 0; i < statements.size(); ++i) {
    SplitViews(statements[i], ':', parsed[i]);
    if (parsed[i].empty() || parsed[i].size() < TokensNeeded(parsed[i][0])) parsed[i].clear();
    if (!parsed[i].empty() && IsStepsTag(parsed[i][0])) ++iPatterns;
  }
  m_arraySteps.reserve(m_arraySteps.size() + iPatterns);  // the records are large: move none

  for (const std::vector<std::string_view>& tokens : parsed) {
    if (tokens.empty()) continue;  // a statement without the values its tag needs
    const std::string_view sTag = tokens[0];
    const std::string_view sValue = tokens[1];
    if (sTag == "#FILE") {
      if (sValue.size() <= MAX_PATH_BYTES) m_sMusicPath = sValue;
    } else if (sTag == "#TITLE") {
      m_sTitle = BoundedName(SongTextToUtf8(sValue));
    } else if (sTag == "#ARTIST") {
      m_sArtist = BoundedName(SongTextToUtf8(sValue));
    } else if (sTag == "#BPM") {
      AddBPMSegment({0.0f, TempoAsFloat(strtod(std::string(sValue).c_str(), nullptr))});
    } else if (sTag == "#GAP") {
      m_fOffsetSeconds = -static_cast<float>(strtol(std::string(sValue).c_str(), nullptr, 10)) * 0.001f;
    } else if (sTag == "#FREEZE") {
      for (const std::vector<std::string_view>& pair : ReadPairs(sValue)) {
        const float fBeat = SixteenthToBeat(pair[0]);
        const float fSeconds = MillisecondsToSeconds(pair[1]);
        AddFreezeSegment({fBeat, fSeconds});
      }
    } else if (sTag == "#CHANGEBPM" || sTag == "#BPMCHANGE") {
      for (const std::vector<std::string_view>& pair : ReadPairs(sValue))
        AddBPMSegment(
            {SixteenthToBeat(pair[0]), static_cast<float>(strtol(std::string(pair[1]).c_str(), nullptr, 10))});
    } else if (IsStepsTag(sTag)) {
      m_arraySteps.emplace_back();
      ReadResult steps = m_arraySteps.back().LoadFromDWITokens(tokens);
      if (!steps) return steps;
    }
  }
  if (m_BPMSegments.empty()) return ReadResult::Refused(kNoDWITempo);
  return {};
}
