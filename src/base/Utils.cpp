/*
 * Holds the process-wide helpers for formatting, fatal errors, the trace log, random numbers,
 * string lists and text encodings. The functions work on their arguments alone, except for two
 * file-level variables: the fatal handler and the random generator's state. Text conversion rests
 * on one strict UTF-8 decoder, which both the validity test and the conversion to Windows-1252
 * use. Text of unknown encoding counts as UTF-8 if all of it decodes, and otherwise goes through a
 * legacy code page, with Windows-1252 as the last resort.
 */
#include "base/Utils.h"

#include <iconv.h>
#include <unicode/unistr.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

// Formats twice: the first pass only measures, the second writes. A va_list can be walked only
// once, so the measuring pass gets its own copy. An empty result and a formatting error (negative
// length) both give an empty string.
std::string FormatStringV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int length = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return std::string();
  std::string result(static_cast<size_t>(length), '\0');
  // The size passed counts the terminating zero, which lands on the string's own terminator just
  // past its last character.
  vsnprintf(result.data(), result.size() + 1, format, args);
  return result;
}

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string result = FormatStringV(format, args);
  va_end(args);
  return result;
}

namespace {
FatalHandler g_fatalHandler = nullptr;
uint32_t g_randomState = 1;
}  // namespace

void SetFatalHandler(FatalHandler handler) { g_fatalHandler = handler; }

void PrintFatalError(const std::string& text) {
  fprintf(stderr, "Fatal Error: %s\n", text.c_str());
  fflush(stderr);
}

void PrintWarning(const std::string& text) {
  fprintf(stderr, "Warning: %s\n", text.c_str());
  fflush(stderr);
}

void FatalError(const std::string& text) {
  if (g_fatalHandler != nullptr)
    g_fatalHandler(text);
  else
    PrintFatalError(text);
  // Reached when the handler returns normally; the function is declared noreturn, so it must not
  // run off its end.
  exit(1);
}

void Log(const char* format, ...) {
  const char* sSwitch = getenv("KOBALTRIX_LOG");
  // The environment is read at each call; a variable set to nothing counts as unset.
  if (sSwitch == nullptr || *sSwitch == '\0') return;
  va_list args;
  va_start(args, format);
  std::string text = "kobaltrix: ";
  text += FormatStringV(format, args);
  va_end(args);
  text += '\n';
  fputs(text.c_str(), stderr);  // one write a line, so lines of threads do not interleave
}

void SeedRandom(unsigned int seed) { g_randomState = seed; }

// A linear congruential step modulo 2^32, relying on unsigned wrap-around. Bits 16 to 30 are the
// result, as the low bits of such a generator repeat quickly. From state 1 the new state is
// 2745024, which gives 41.
int RandomValue() {
  g_randomState = g_randomState * 214013u + 2531011u;
  return static_cast<int>((g_randomState >> 16) & 0x7fff);
}

float RandomInRange(float low, float high) { return low + (high - low) * static_cast<float>(RandomValue()) / 32767.0f; }

// Converting a float outside the range of int is undefined, so NaN and the extremes are settled
// before the cast.
int RoundToInt(float value) {
  const float fSum = value + 0.5f;
  if (fSum != fSum) return 0;  // NaN
  // -2^31 and 2^31 are floats; every float between them truncates to an int.
  if (fSum >= 2147483648.0f) return INT_MAX;
  if (fSum <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(fSum);
}

// Adds to what out already holds. "a,,b," gives "a", "", "b" and then a final "" unless
// bIgnoreEmpty is set; the empty piece in the middle stays either way.
void Split(const std::string& source, const std::string& delimiter, std::vector<std::string>& out, bool bIgnoreEmpty) {
  size_t start = 0;
  // An empty delimiter would be found at the same place forever, so the whole source becomes the
  // single piece.
  if (!delimiter.empty()) {
    for (size_t found; (found = source.find(delimiter, start)) != std::string::npos; start = found + delimiter.size())
      out.push_back(source.substr(start, found - start));
  }
  std::string last = source.substr(start);
  if (!last.empty() || !bIgnoreEmpty) out.push_back(std::move(last));
}

// Unlike Split, this clears out first and always drops an empty last piece. The results point into
// the source's characters, which must outlive them.
void SplitViews(std::string_view source, char delimiter, std::vector<std::string_view>& out) {
  out.clear();
  for (size_t found; (found = source.find(delimiter)) != std::string_view::npos; source.remove_prefix(found + 1))
    out.push_back(source.substr(0, found));
  if (!source.empty()) out.push_back(source);
}

std::string Join(const std::string& separator, const std::vector<std::string>& list) {
  std::string result;
  for (const std::string& element : list) result += element + separator;
  // Removes one character, not one separator: with ", " the result still ends in a comma.
  if (!result.empty()) result.pop_back();
  return result;
}

std::string LowerCase(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = FoldCase(c);
  return result;
}

bool IsMovieFileName(std::string_view sName) {
  const size_t dot = sName.rfind('.');
  if (dot == std::string_view::npos) return false;
  // The extension is taken without its dot and lower-cased, so the entries of kMovieExtensions
  // match only if written that way.
  const std::string sExtension = LowerCase(std::string(sName.substr(dot + 1)));
  for (const char* sMovie : kMovieExtensions)
    if (sExtension == sMovie) return true;
  return false;
}

// Bytes compare as unsigned, so those from 0x80 up sort after ASCII. When one text begins the
// other, the shorter comes first.
int CompareNoCase(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = static_cast<unsigned char>(FoldCase(a[i]));
    const unsigned char y = static_cast<unsigned char>(FoldCase(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Names that differ only in case compare equal, and std::sort does not promise to keep their
// order.
void SortStrings(std::vector<std::string>& list) {
  std::sort(list.begin(), list.end(),
            [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
}

namespace {

// The letters of Windows-1252's bytes 0x80 to 0x9F; 0 where the byte has none.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// ASCII and 0xA0 to 0xFF keep their value; the rest is looked up, so 0x20AC at index 0 gives byte
// 0x80. The table's zeros never match, since letter 0 has already returned.
char LetterToWindows1252(char32_t letter) {
  if (letter < 0x80 || (letter >= 0xA0 && letter <= 0xFF)) return static_cast<char>(letter);
  for (int i = 0; i < 32; ++i)
    if (kWindows1252High[i] == letter) return static_cast<char>(0x80 + i);
  return '?';
}

// The letter of the UTF-8 sequence at text[i] and its length; 0 for a byte that starts no valid
// sequence (a stray continuation byte, a cut-off, overlong or surrogate sequence, beyond U+10FFFF).
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& letter) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t length;
  // The smallest letter that needs this many bytes; anything below it was encoded overlong.
  char32_t minimum;
  if (lead < 0x80) {
    letter = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, letter = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, letter = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, letter = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
    letter = (letter << 6) | (next & 0x3F);
  }
  // C0 AF decodes to 0x2F, below the minimum 0x80, and is refused here. The letter is already
  // written by then, so callers must check the length first.
  if (letter < minimum || letter > 0x10FFFF || (letter >= 0xD800 && letter <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

// All or nothing: a single invalid sequence returns the whole text unchanged, while a valid letter
// without a Windows-1252 byte becomes "?".
std::string TextToWindows1252(std::string_view text) {
  bool bAscii = true;
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) {
      bAscii = false;
      break;
    }
  }
  if (bAscii) return std::string(text);
  std::string converted;
  converted.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t letter;
    const size_t length = DecodeUtf8(text, i, letter);
    if (length == 0) return std::string(text);  // not UTF-8: Windows-1252 as it stands
    converted += LetterToWindows1252(letter);
    i += length;
  }
  return converted;
}

namespace {

// Writes the shortest form, for example 0xE9 as C3 A9. The letter's validity is left to the
// caller.
void AppendUtf8(std::string& out, char32_t letter) {
  if (letter < 0x80) {
    out += static_cast<char>(letter);
  } else if (letter < 0x800) {
    out += static_cast<char>(0xC0 | (letter >> 6));
    out += static_cast<char>(0x80 | (letter & 0x3F));
  } else if (letter < 0x10000) {
    out += static_cast<char>(0xE0 | (letter >> 12));
    out += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (letter & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (letter >> 18));
    out += static_cast<char>(0x80 | ((letter >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (letter & 0x3F));
  }
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    char32_t letter;
    const size_t length = DecodeUtf8(text, i, letter);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string converted;
  converted.reserve(text.size() + text.size() / 2);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    char32_t letter = byte;
    // Only 0x80 to 0x9F differ from Unicode's numbering; the unassigned bytes there become the
    // replacement character U+FFFD.
    if (byte >= 0x80 && byte < 0xA0) letter = kWindows1252High[byte - 0x80] != 0 ? kWindows1252High[byte - 0x80] : 0xFFFD;
    AppendUtf8(converted, letter);
  }
  return converted;
}

// UTF-8 is tried first because accented Windows-1252 text rarely happens to form valid sequences,
// whereas every byte string would pass as Windows-1252.
std::string SongTextToUtf8(std::string_view text) {
  return IsValidUtf8(text) ? std::string(text) : Windows1252ToUtf8(text);
}

std::string ShiftJisTextToUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  const iconv_t converter = iconv_open("UTF-8", "CP932");
  if (converter == reinterpret_cast<iconv_t>(-1)) return Windows1252ToUtf8(text);
  std::string input(text);
  std::string output(text.size() * 3 + 4, '\0');  // a Shift_JIS byte becomes at most 3 UTF-8 bytes
  char* pIn = input.data();
  size_t inLeft = input.size();
  char* pOut = output.data();
  size_t outLeft = output.size();
  const size_t result = iconv(converter, &pIn, &inLeft, &pOut, &outLeft);
  iconv_close(converter);
  // An invalid or cut-off character discards the partial output, and the original text is
  // converted afresh.
  if (result == static_cast<size_t>(-1) || inLeft != 0) return Windows1252ToUtf8(text);
  // iconv lowered outLeft by the bytes it wrote, so this trims the unused tail.
  output.resize(output.size() - outLeft);
  return output;
}

// Plain ASCII skips ICU. Other text gets full Unicode folding, which can change its length: "ß"
// becomes "ss".
std::string FoldCaseUtf8(std::string_view text) {
  bool bAscii = true;
  for (const char c : text) bAscii = bAscii && static_cast<unsigned char>(c) < 0x80;
  if (bAscii) return LowerCase(std::string(text));
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  unicode.foldCase(U_FOLD_CASE_DEFAULT);
  std::string folded;
  unicode.toUTF8String(folded);
  return folded;
}
