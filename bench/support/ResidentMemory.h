// ResidentMemory: the process's resident memory now, from /proc/self/status (VmRSS).
// Not for: peaks (VmHWM) or other processes.
#pragma once

// In megabytes; 0 when it cannot be read.
double ResidentMegabytes();
