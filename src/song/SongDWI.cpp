// The DWI reader of Song: one text file of ";"-ended, ":"-separated statements per song.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/Song.h"

namespace {

// Positions in #FREEZE and #CHANGEBPM count sixteenth notes, a quarter beat each (taken as a
// float first, so that no position, however far, overflows on the way).
float SixteenthToBeat(const std::string& sPosition) {
  return static_cast<float>(strtol(sPosition.c_str(), nullptr, 10)) * 0.25f;
}

// A #FREEZE length in milliseconds as seconds; one too long for a float is infinite (so no stop,
// see AddFreezeSegment) instead of an undefined conversion.
float MillisecondsToSeconds(const std::string& sMilliseconds) {
  const double fSeconds = strtod(sMilliseconds.c_str(), nullptr) * 0.001;
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (std::fabs(fSeconds) > std::numeric_limits<float>::max()) return fSeconds > 0 ? kInfinity : -kInfinity;
  return static_cast<float>(fSeconds);
}

// The "position=value" pairs of a #FREEZE or #CHANGEBPM value; a pair without "=" is skipped.
std::vector<std::vector<std::string>> ReadPairs(const std::string& sValue) {
  std::vector<std::string> pieces;
  Split(sValue, ",", pieces, true);
  std::vector<std::vector<std::string>> pairs;
  for (const std::string& sPiece : pieces) {
    std::vector<std::string> pair;
    Split(sPiece, "=", pair, true);
    if (pair.size() >= 2) pairs.push_back(std::move(pair));
  }
  return pairs;
}

bool IsStepsTag(const std::string& sTag) { return sTag == "#SINGLE" || sTag == "#DOUBLE" || sTag == "#COUPLE"; }

// The number of tokens a statement needs before it has all its values.
size_t TokensNeeded(const std::string& sTag) {
  if (sTag == "#SINGLE") return 4;
  if (sTag == "#DOUBLE" || sTag == "#COUPLE") return 5;
  return 2;
}

}  // namespace

void Song::LookUpTreePictures(const std::string& sRoot, const std::string& sFileName) {
  const char* const backgroundExtensions[] = {"avi", "mpg", "mpeg"};
  for (const char* sExt : backgroundExtensions) {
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

bool Song::LoadFromDWIFile(const std::string& sPath, const std::string& sRoot) {
  Log("Song::LoadFromDWIFile(%s)", sPath.c_str());
  m_sSongFilePath = sPath;

  std::string sDrive, sDir, sFileName, sExtension;
  SplitPath(false, sPath, sDrive, sDir, sFileName, sExtension);
  m_sSongDir = sDir;
  const size_t lastSlash = sDir.rfind('\\');
  m_sGroupName = lastSlash == std::string::npos ? sDir : sDir.substr(lastSlash + 1);

  // A DWI file of a song folder has its pictures beside it (FillInDefaults finds them).
  m_sBackgroundPath.clear();
  m_sBannerPath.clear();
  if (!m_bSongFolder) LookUpTreePictures(sRoot, sFileName);

  std::vector<std::string> lines;
  if (!ReadTextLines(sPath, lines)) FATAL_ERROR(FormatString("Error opening DWI file '%s'.", sPath.c_str()));
  std::string sText;
  for (const std::string& sLine : lines) sText += sLine;

  std::vector<std::string> statements;
  Split(sText, ";", statements, true);
  std::vector<std::vector<std::string>> parsed(statements.size());
  size_t iPatterns = 0;
  for (size_t i = 0; i < statements.size(); ++i) {
    Split(statements[i], ":", parsed[i], true);
    if (parsed[i].empty() || parsed[i].size() < TokensNeeded(parsed[i][0])) parsed[i].clear();
    if (!parsed[i].empty() && IsStepsTag(parsed[i][0])) ++iPatterns;
  }
  m_arraySteps.reserve(m_arraySteps.size() + iPatterns);  // the records are large: move none

  for (const std::vector<std::string>& tokens : parsed) {
    if (tokens.empty()) continue;  // a statement without the values its tag needs
    const std::string& sTag = tokens[0];
    const std::string& sValue = tokens[1];
    if (sTag == "#FILE") {
      m_sMusicPath = sValue;
    } else if (sTag == "#TITLE") {
      m_sTitle = sValue;
    } else if (sTag == "#ARTIST") {
      m_sArtist = sValue;
    } else if (sTag == "#BPM") {
      AddBPMSegment({0.0f, TempoAsFloat(strtod(sValue.c_str(), nullptr))});
    } else if (sTag == "#GAP") {
      m_fOffsetInBeats = -static_cast<float>(strtol(sValue.c_str(), nullptr, 10)) * 0.001f;
    } else if (sTag == "#FREEZE") {
      for (const std::vector<std::string>& pair : ReadPairs(sValue)) {
        const float fBeat = SixteenthToBeat(pair[0]);
        const float fSeconds = MillisecondsToSeconds(pair[1]);
        Log("Adding a freeze segment: beat: %f, seconds = %f", fBeat, fSeconds);
        AddFreezeSegment({fBeat, fSeconds});
      }
    } else if (sTag == "#CHANGEBPM" || sTag == "#BPMCHANGE") {
      for (const std::vector<std::string>& pair : ReadPairs(sValue))
        AddBPMSegment({SixteenthToBeat(pair[0]), static_cast<float>(strtol(pair[1].c_str(), nullptr, 10))});
    } else if (IsStepsTag(sTag)) {
      m_arraySteps.emplace_back();
      m_arraySteps.back().LoadFromDWITokens(tokens);
    }
  }

  FillInDefaults();
  return true;
}
