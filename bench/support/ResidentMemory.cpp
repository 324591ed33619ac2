/*
 * Scans the status text line by line and divides its kilobyte figure by 1024.
 */
#include "support/ResidentMemory.h"

#include <fstream>
#include <string>

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}
