// BmsFile: one BMS file read into a table from line key to value ("#TITLE" to "My Song",
// "#00111" to "01000100"). Only lines starting with "#" count; a later key replaces an earlier
// one. The song and pattern loaders interpret the keys.
// Not for: the meaning of keys or channels (Song and Steps), writing BMS files.
#pragma once

#include <map>
#include <string>
#include <string_view>

class BmsFile {
 public:
  // Remembers the path; nothing is read yet.
  explicit BmsFile(const std::string& sPath = std::string());

  // Reads the file (see Parse). False when it cannot be opened, the table then staying empty.
  bool ReadFile();
  // Adds the lines of the text to the table: lines end at a line feed, a carriage return just
  // before it belonging to the line end.
  void Parse(std::string_view text);

  std::string m_sPath;
  // Keys compared exactly; iteration goes in key order, not in file order.
  std::map<std::string, std::string> m_mapValues;
};

// The first ":"-separated piece of a value; false when the value has none (a key without value).
bool BmsFirstPiece(const std::string& sValue, std::string& sPieceOut);
// True for a channel line's key: "#" and five decimal digits, measure then channel ("#00111").
bool IsBmsChannelKey(const std::string& sKey);
// The measure (characters 2 to 4) and channel (characters 5 and 6) of a channel key.
int BmsChannelMeasure(const std::string& sKey);
int BmsChannelNumber(const std::string& sKey);
// The grid row of pair k of n in measure m: on the eighth trunc((k / n + m) x 32), taken in double
// precision.
int BmsPairRow(int iMeasure, size_t k, size_t n);
