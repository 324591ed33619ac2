#include "base/DiagnosticTrace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Opened at the first call; lines are flushed at once so a reader can follow the file live.
FILE* TraceFile() {
  static FILE* const pFile = [] {
    const char* sPath = std::getenv("KOBALTRIX_TRACE");
    return sPath && *sPath ? std::fopen(sPath, "a") : nullptr;
  }();
  return pFile;
}

}  // namespace

bool DiagnosticTrace::IsOn() { return TraceFile() != nullptr; }

double DiagnosticTrace::Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void DiagnosticTrace::Write(const char* sFormat, ...) {
  FILE* pFile = TraceFile();
  if (!pFile) return;
  std::fprintf(pFile, "%.6f ", Now());
  va_list args;
  va_start(args, sFormat);
  std::vfprintf(pFile, sFormat, args);
  va_end(args);
  std::fputc('\n', pFile);
  std::fflush(pFile);
}
