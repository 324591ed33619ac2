/*
 * Cuts the "#" lines of a BMS file into keys and values, and takes channel keys and pair positions
 * apart for the loaders. ReadFile tries a colon first and falls back to a space.
 */
#include "song/BmsFile.h"

#include <cstdlib>
#include <vector>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/Steps.h"

BmsFile::BmsFile(const std::string& sPath) : m_sPath(sPath) {}

bool BmsFile::ReadFile() {
  Log("BmsFile::ReadFile()");
  TextLineReader reader;
  if (!reader.Open(m_sPath)) return false;
  std::string sLine;
  while (reader.ReadLine(sLine)) {
    if (sLine.empty() || sLine[0] != '#') continue;
    std::vector<std::string> pieces;
    Split(sLine, ":", pieces, true);
    if (pieces.size() >= 2) {
      const std::string sKey = pieces[0];
      pieces.erase(pieces.begin());
      // Joining the rest again keeps colons inside the value: "#TITLE:A:B" is stored as "#TITLE"
      // with "A:B".
      m_mapValues[sKey] = Join(":", pieces);
      continue;
    }
    // Only the first space divides, so a file name with spaces stays whole.
    const size_t space = sLine.find(' ');
    if (space == std::string::npos)
      m_mapValues[sLine] = std::string();
    else
      m_mapValues[sLine.substr(0, space)] = sLine.substr(space + 1);
  }
  return true;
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

// Check the key with IsBmsChannelKey first, as substr throws when the start lies beyond the end.
// "#00111" gives measure 1 and channel 11.
int BmsChannelMeasure(const std::string& sKey) { return atoi(sKey.substr(1, 3).c_str()); }

int BmsChannelNumber(const std::string& sKey) { return atoi(sKey.substr(4, 2).c_str()); }

int BmsPairRow(int iMeasure, size_t k, size_t n) {
  // Pair 1 of 4 in measure 2 gives (0.25 + 2) x 32 = 72. n must not be 0.
  const int iEighth = static_cast<int>((static_cast<double>(k) / static_cast<double>(n) + iMeasure) * 32.0);
  return iEighth * ROWS_PER_EIGHTH;
}
