// SmFile: the statements of an SM or SSC song file, "#TAG:value;" one after another, in one pass
// over the text. The tag is what lies between "#" and the first ":", the value everything after
// it up to the ";" (inner ":" kept). A backslash takes the next character literally ("\\;",
// "\\:", "\\#", "\\\\", "\\/"): the values keep it (SmFind skips what it escapes, SmUnescape takes
// it out). "//" starts a comment to the end of the line, carriage
// returns and a UTF-8 byte-order mark are dropped, text between statements is ignored, and a
// statement is also ended by the end of the file or by a line that starts with "#" (a ";"
// forgotten). The statements are views into the file's own cleaned copy.
// Not for: the meaning of the tags (Song::LoadFromSMFile).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SmStatement {
  std::string_view tag;    // without "#"; as written (compare with SmTagIs)
  std::string_view value;  // as written, blanks and line ends kept
};

class SmFile {
 public:
  SmFile() = default;
  // The statements' views point into m_sText: a copy or a move would leave them pointing into
  // the old buffer (a short text lives inside the string object itself).
  SmFile(const SmFile&) = delete;
  SmFile& operator=(const SmFile&) = delete;

  // Replaces the statements with those of the text.
  void Parse(std::string_view text);
  const std::vector<SmStatement>& GetStatements() const { return m_Statements; }

 private:
  std::string m_sText;  // the text without comments, carriage returns or byte-order mark
  std::vector<SmStatement> m_Statements;
};

// Where the first c of the text is that no backslash escapes; npos for none.
size_t SmFind(std::string_view text, char c, size_t from = 0);
// The text with each escaping backslash taken out ("a\\:b" is "a:b", "\\\\" one backslash).
std::string SmUnescape(std::string_view text);

// True when the tag is the name (upper-case ASCII), ignoring letter case.
bool SmTagIs(std::string_view tag, std::string_view name);
// The text without the blanks (spaces, tabs, line ends) at either end.
std::string_view SmTrim(std::string_view text);
// The number the (trimmed) text is, a leading "+" allowed; false when it is none or not
// finite, leaving the output alone.
bool SmParseFloat(std::string_view text, float& out);
