#include "song/SmFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "base/Utils.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// True when an odd number of backslashes stands just before p (p > pBegin): p is escaped.
bool IsEscaped(const char* pBegin, const char* p) {
  const char* pBack = p;
  while (pBack > pBegin && pBack[-1] == '\\') --pBack;
  return (p - pBack) % 2 == 1;
}

// Where the statement that starts at start ends: at its ";", before a "#" that is the first
// non-blank of a line, or at the end. The ";" and the "#"s are found with memchr; only the
// blanks before a "#" are looked at one by one.
size_t StatementEnd(std::string_view s, size_t start) {
  const char* const pBegin = s.data() + start;
  const char* const pEnd = s.data() + s.size();
  const char* pSemicolon = static_cast<const char*>(memchr(pBegin, ';', static_cast<size_t>(pEnd - pBegin)));
  while (pSemicolon != nullptr && pSemicolon[-1] == '\\' && IsEscaped(s.data(), pSemicolon))
    pSemicolon = static_cast<const char*>(memchr(pSemicolon + 1, ';', static_cast<size_t>(pEnd - pSemicolon - 1)));
  const char* const pLimit = pSemicolon != nullptr ? pSemicolon : pEnd;
  for (const char* pHash = pBegin;
       (pHash = static_cast<const char*>(memchr(pHash, '#', static_cast<size_t>(pLimit - pHash)))) != nullptr;
       ++pHash) {
    const char* pBack = pHash;
    while (pBack > pBegin && IsBlank(pBack[-1]) && pBack[-1] != '\n') --pBack;
    if (pBack > pBegin && pBack[-1] == '\n') return static_cast<size_t>(pHash - s.data());
  }
  return static_cast<size_t>(pLimit - s.data());
}

}  // namespace

void SmFile::Parse(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // The copy without carriage returns and comments, a run of plain text at a time: the next
  // "\r" and the next "/" are each found with memchr. An escaped "/" starts no comment.
  m_sText.resize(text.size());
  char* const pBegin = m_sText.data();
  char* pOut = pBegin;
  const char* p = text.data();
  const char* const pEnd = p + text.size();
  const auto next = [pEnd](const char* pFrom, char c) {
    const void* pFound = memchr(pFrom, c, static_cast<size_t>(pEnd - pFrom));
    return pFound != nullptr ? static_cast<const char*>(pFound) : pEnd;
  };
  const char* pReturn = next(p, '\r');
  const char* pSlash = next(p, '/');
  while (p < pEnd) {
    if (pReturn < p) pReturn = next(p, '\r');
    if (pSlash < p) pSlash = next(p, '/');
    const char* const pStop = std::min(pReturn, pSlash);
    memcpy(pOut, p, static_cast<size_t>(pStop - p));
    pOut += pStop - p;
    p = pStop;
    if (p == pEnd) break;
    if (*p == '\r') {
      ++p;
    } else if (p + 1 < pEnd && p[1] == '/' && !(p > text.data() && p[-1] == '\\' && IsEscaped(text.data(), p))) {
      p = next(p, '\n');  // the line end itself is kept
    } else {
      *pOut++ = *p++;  // a lone "/"
    }
  }
  m_sText.resize(static_cast<size_t>(pOut - pBegin));

  m_Statements.clear();
  const std::string_view s = m_sText;
  size_t i = s.find('#');
  while (i != std::string_view::npos) {
    const size_t start = i + 1;
    const size_t end = StatementEnd(s, start);
    const std::string_view statement = s.substr(start, end - start);
    const size_t colon = SmFind(statement, ':');
    if (colon == std::string_view::npos)
      m_Statements.push_back({SmTrim(statement), std::string_view()});
    else
      m_Statements.push_back({SmTrim(statement.substr(0, colon)), statement.substr(colon + 1)});
    if (end >= s.size()) break;
    i = s[end] == '#' ? end : s.find('#', end + 1);
  }
}

size_t SmFind(std::string_view text, char c, size_t from) {
  for (size_t i = from; (i = text.find(c, i)) != std::string_view::npos; ++i)
    if (i == 0 || text[i - 1] != '\\' || !IsEscaped(text.data(), text.data() + i)) return i;
  return std::string_view::npos;
}

std::string SmUnescape(std::string_view text) {
  std::string sOut;
  sOut.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    sOut += text[i];
  }
  return sOut;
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
