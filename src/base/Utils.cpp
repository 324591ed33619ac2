#include "base/Utils.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

std::string FormatStringV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int length = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return std::string();
  std::string result(static_cast<size_t>(length), '\0');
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
thread_local int t_iThrowingScopes = 0;  // the FatalErrorsThrow scopes alive on this thread
}  // namespace

FatalErrorsThrow::FatalErrorsThrow() { ++t_iThrowingScopes; }

FatalErrorsThrow::~FatalErrorsThrow() { --t_iThrowingScopes; }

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
  if (t_iThrowingScopes > 0) throw FatalErrorException(text);
  if (g_fatalHandler != nullptr)
    g_fatalHandler(text);
  else
    PrintFatalError(text);
  exit(1);
}

void Log(const char* format, ...) { (void)format; }

void SeedRandom(unsigned int seed) { g_randomState = seed; }

int RandomValue() {
  g_randomState = g_randomState * 214013u + 2531011u;
  return static_cast<int>((g_randomState >> 16) & 0x7fff);
}

float RandomInRange(float low, float high) { return low + (high - low) * static_cast<float>(RandomValue()) / 32767.0f; }

int RoundToInt(float value) {
  const float fSum = value + 0.5f;
  if (fSum != fSum) return 0;  // NaN
  // -2^31 and 2^31 are floats; every float between them truncates to an int.
  if (fSum >= 2147483648.0f) return INT_MAX;
  if (fSum <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(fSum);
}

void Split(const std::string& source, const std::string& delimiter, std::vector<std::string>& out, bool bIgnoreEmpty) {
  size_t start = 0;
  if (!delimiter.empty()) {
    for (size_t found; (found = source.find(delimiter, start)) != std::string::npos; start = found + delimiter.size())
      out.push_back(source.substr(start, found - start));
  }
  std::string last = source.substr(start);
  if (!last.empty() || !bIgnoreEmpty) out.push_back(std::move(last));
}

std::string Join(const std::string& separator, const std::vector<std::string>& list) {
  std::string result;
  for (const std::string& element : list) result += element + separator;
  if (!result.empty()) result.pop_back();
  return result;
}

std::string LowerCase(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = FoldCase(c);
  return result;
}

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

void SortStrings(std::vector<std::string>& list) {
  std::sort(list.begin(), list.end(),
            [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
}
