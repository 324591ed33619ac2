/*
 * Turns BMS text into the key-to-value table and does the arithmetic on channel lines. ReadFile
 * hands the whole file to Parse, which cuts it into lines and stores those starting with "#" in
 * m_mapValues. The free functions work on single keys and values: a key that passes
 * IsBmsChannelKey can be split into measure and channel, and BmsPairRow places a pair of its value
 * on the note grid.
 */
#include "song/BmsFile.h"

#include <cstdlib>
#include <vector>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/Steps.h"

BmsFile::BmsFile(const std::string& sPath) : m_sPath(sPath) {}

bool BmsFile::ReadFile() {
  std::string sText;
  if (!ReadWholeFile(m_sPath, sText)) {
    // Opened but not readable (a folder): no lines.
    TextLineReader reader;
    return reader.Open(m_sPath);
  }
  Parse(sText);
  return true;
}

void BmsFile::Parse(std::string_view text) {
  std::vector<std::string> pieces;
  while (!text.empty()) {
    const size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    // Without a line feed there is no line end, so a last line cut short there keeps its carriage
    // return.
    if (feed != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    if (line.empty() || line[0] != '#') continue;
    const std::string sLine(line);
    pieces.clear();
    Split(sLine, ":", pieces, true);
    if (pieces.size() >= 2) {
      const std::string sKey = pieces[0];
      pieces.erase(pieces.begin());
      // Join puts back the colons Split took out, so a value may hold several pieces.
      m_mapValues[sKey] = Join(":", pieces);
      continue;
    }
    const size_t space = sLine.find(' ');
    if (space == std::string::npos)
      m_mapValues[sLine] = std::string();
    else
      m_mapValues[sLine.substr(0, space)] = sLine.substr(space + 1);
  }
}

bool BmsFirstPiece(const std::string& sValue, std::string& sPieceOut) {
  std::vector<std::string> pieces;
  Split(sValue, ":", pieces, true);
  if (pieces.empty()) return false;
  sPieceOut = pieces[0];
  return true;
}

// Any other key of six characters would make header lines such as "#WAV11 kick.wav" notes.
bool IsBmsChannelKey(const std::string& sKey) {
  if (sKey.size() != 6 || sKey[0] != '#') return false;
  for (size_t i = 1; i < 6; ++i)
    if (sKey[i] < '0' || sKey[i] > '9') return false;
  return true;
}

// Call only after IsBmsChannelKey: substr throws on a key too short. Leading zeros are harmless,
// as atoi reads decimal: "#01011" gives 10.
int BmsChannelMeasure(const std::string& sKey) { return atoi(sKey.substr(1, 3).c_str()); }

int BmsChannelNumber(const std::string& sKey) { return atoi(sKey.substr(4, 2).c_str()); }

int BmsPairRow(int iMeasure, size_t k, size_t n) {
  // n must not be 0. Measure 2, pair 1 of 4 gives 2.25 x 32 = 72; pair 1 of 3 in measure 0 gives
  // 10.67, cut to 10.
  const int iEighth = static_cast<int>((static_cast<double>(k) / static_cast<double>(n) + iMeasure) * 32.0);
  return iEighth * ROWS_PER_EIGHTH;
}
