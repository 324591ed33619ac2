#include "song/SmFile.h"

#include <charconv>
#include <cmath>

#include "base/Utils.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

void SmFile::Parse(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  m_sText.resize(text.size());
  char* const pBegin = m_sText.data();
  char* pOut = pBegin;
  const char* p = text.data();
  const char* const pEnd = p + text.size();
  while (p < pEnd) {
    const char c = *p++;
    if (c == '\r') continue;
    if (c == '/' && p < pEnd && *p == '/') {
      while (p < pEnd && *p != '\n') ++p;  // the line end itself is kept
      continue;
    }
    *pOut++ = c;
  }
  m_sText.resize(static_cast<size_t>(pOut - pBegin));

  m_Statements.clear();
  const std::string_view s = m_sText;
  size_t i = s.find('#');
  while (i != std::string_view::npos) {
    const size_t start = i + 1;
    // The statement ends at ";", at the end, or before a line starting with "#".
    size_t end = start;
    bool bLineStart = false;
    for (; end < s.size(); ++end) {
      const char c = s[end];
      if (c == ';') break;
      if (c == '\n') {
        bLineStart = true;
      } else if (bLineStart && c == '#') {
        break;
      } else if (!IsBlank(c)) {
        bLineStart = false;
      }
    }
    const std::string_view statement = s.substr(start, end - start);
    const size_t colon = statement.find(':');
    if (colon == std::string_view::npos)
      m_Statements.push_back({SmTrim(statement), std::string_view()});
    else
      m_Statements.push_back({SmTrim(statement.substr(0, colon)), statement.substr(colon + 1)});
    if (end >= s.size()) break;
    i = s[end] == '#' ? end : s.find('#', end + 1);
  }
}

bool SmTagIs(std::string_view tag, std::string_view name) {
  if (tag.size() != name.size()) return false;
  for (size_t i = 0; i < tag.size(); ++i)
    if (FoldCase(tag[i]) != FoldCase(name[i])) return false;
  return true;
}

std::string_view SmTrim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool SmParseFloat(std::string_view text, float& out) {
  text = SmTrim(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  float value = 0.0f;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}
