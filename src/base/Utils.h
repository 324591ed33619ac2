// Utils: the small helpers every layer uses: formatting, the fatal error that ends the program,
// the (silent) trace log, random numbers, rounding, string lists and case folding. Uses nothing
// of the game's own.
// Not for: files and paths (platform/FileSystem), anything with state beyond the process-wide
// random generator and the fatal handler.
#pragma once

#include <cstdarg>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Builds a string from a printf-style format; no length limit.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// FormatString with the arguments as a va_list (left for the caller to va_end).
std::string FormatStringV(const char* format, va_list args);

// Hands the text to the installed fatal handler, or prints it to standard error when there is
// none, then exits with code 1 without saving anything. Never returns. Only for faults of the
// game itself and its own files: the readers of players' files return their reasons instead.
[[noreturn]] void FatalError(const std::string& text);
// What FatalError prints without a handler: "Fatal Error: <text>" on standard error.
void PrintFatalError(const std::string& text);
// For a failure the game lives with (the player sees only that nothing changed):
// "Warning: <text>" on standard error.
void PrintWarning(const std::string& text);

// Replaces what FatalError does before it exits: the application installs one that prints and
// shows the message box; tests install one that throws or long-jumps out. If the handler
// returns, the process still exits with code 1. nullptr restores printing alone.
using FatalHandler = void (*)(const std::string& text);
void SetFatalHandler(FatalHandler handler);

// The two layouts of every fatal message: "%s\n\n%s(%d)" and "%s (%s)\n\n%s(%d)", the file being
// the bare source file name of the check.
#define FATAL_ERROR(message) \
  FatalError(FormatString("%s\n\n%s(%d)", std::string(message).c_str(), __FILE_NAME__, __LINE__))
#define FATAL_ERROR_NAMED(message, errorName)                                                                \
  FatalError(FormatString("%s (%s)\n\n%s(%d)", std::string(message).c_str(), std::string(errorName).c_str(), \
                          __FILE_NAME__, __LINE__))

// The developer's log: with KOBALTRIX_LOG set to anything but empty, each call writes one line,
// "kobaltrix: <text>", to standard error; otherwise it costs a look at the environment.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Seeds the process-wide generator (start-up seeds it with the time in seconds).
void SeedRandom(unsigned int seed);
// The generator's next value, 0 to 32767 as the game's arithmetic assumes.
int RandomValue();
// low + (high - low) x r / 32767 for the next generator value r.
float RandomInRange(float low, float high);

// Adds 0.5 and truncates toward zero: 2.5 gives 3, -2.5 gives -2, -1.6 gives -1. Defined for
// every float: a sum beyond the int range gives INT_MAX or INT_MIN (infinities included), NaN
// gives 0.
int RoundToInt(float value);

// Appends the pieces between delimiters; only the final piece is subject to bIgnoreEmpty.
void Split(const std::string& source, const std::string& delimiter, std::vector<std::string>& out, bool bIgnoreEmpty);
// Split of a one-character delimiter with bIgnoreEmpty, as views into source and without
// copies; replaces what out held.
void SplitViews(std::string_view source, char delimiter, std::vector<std::string_view>& out);
// Each element followed by the separator, the last character removed.
std::string Join(const std::string& separator, const std::vector<std::string>& list);
// In place, ascending, ignoring letter case.
void SortStrings(std::vector<std::string>& list);
// The case folding used by the library scan and path matching: ASCII letters lower-cased.
inline char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
// Lower-cases the ASCII letters; the case folding used by the library scan and path matching.
std::string LowerCase(const std::string& text);

// The text with as few bytes as make fits(text) true taken out of its middle, "..." in their
// place: the start and the end stay, the start keeping the odd byte. The text itself when it
// fits; "..." when nothing shorter does. A UTF-8 letter is never cut: the cuts move to the
// letters' edges (less of the start, less of the end).
template <typename Fits>
std::string ShortenInTheMiddle(const std::string& sText, Fits fits) {
  if (fits(sText)) return sText;
  const auto isContinuation = [&sText](size_t i) {
    return i < sText.size() && (static_cast<unsigned char>(sText[i]) & 0xC0) == 0x80;
  };
  const auto shortened = [&](size_t iKept) {
    size_t iHead = (iKept + 1) / 2, iTail = sText.size() - iKept / 2;
    while (iHead > 0 && isContinuation(iHead)) --iHead;
    while (isContinuation(iTail)) ++iTail;
    return sText.substr(0, iHead) + "..." + sText.substr(iTail);
  };
  size_t iLow = 0, iHigh = sText.size();  // keeping iLow bytes fits (or none do); iHigh does not
  if (!fits(shortened(0))) return shortened(0);
  while (iHigh - iLow > 1) {
    const size_t iMiddle = iLow + (iHigh - iLow) / 2;
    (fits(shortened(iMiddle)) ? iLow : iHigh) = iMiddle;
  }
  return shortened(iLow);
}
// Case-insensitive ordering with the same folding as LowerCase.
int CompareNoCase(const std::string& a, const std::string& b);

// The movie containers the game plays (through FFmpeg), by the extension packs give them, in
// the order a search for a movie tries them.
inline constexpr const char* kMovieExtensions[] = {"avi", "mpg",  "mpeg", "mp4", "m4v",
                                                   "webm", "mkv", "ogv",  "wmv", "flv"};
// True when the file name ends in "." and one of kMovieExtensions, in any letter case.
bool IsMovieFileName(std::string_view sName);

// Text from a song file as the fonts' letters (one byte a glyph, Windows-1252): valid UTF-8 is
// converted letter by letter, "?" for one Windows-1252 lacks; text that is not valid UTF-8 is
// taken as Windows-1252 already and kept byte for byte.
std::string TextToWindows1252(std::string_view text);

// Players' texts (titles, artists, pack names) are kept as UTF-8 from the reader to the screen.
// True when the text is valid UTF-8 (no stray, cut-off, overlong or surrogate sequence).
bool IsValidUtf8(std::string_view text);
// Windows-1252 text as UTF-8; the five bytes the code page leaves undefined become U+FFFD.
std::string Windows1252ToUtf8(std::string_view text);
// A song file's text as UTF-8: valid UTF-8 as it is, anything else read as Windows-1252.
std::string SongTextToUtf8(std::string_view text);
// A BMS file's text as UTF-8: valid UTF-8 as it is, else read as Shift_JIS (Microsoft's code
// page 932, as the BMS tools write it), else as Windows-1252.
std::string ShiftJisTextToUtf8(std::string_view text);
// Unicode full case folding of UTF-8 text (ICU), for sorting and searching players' texts:
// "Ärger", "ÄRGER" and "ärger" fold alike, as do "Straße" and "STRASSE"; a bad byte becomes
// U+FFFD.
std::string FoldCaseUtf8(std::string_view text);
