#pragma once
// The process's resident memory, for the benchmarks' counters: now (VmRSS) and the peak
// (VmHWM), which can be started again from now.

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench_support {

// A value of /proc/self/status in megabytes; 0 when it cannot be read.
inline double StatusMegabytes(const char* Key) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double mb = 0;
  const size_t length = std::strlen(Key);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, Key, length) == 0) mb = std::atof(line + length) / 1024.0;
  std::fclose(f);
  return mb;
}

// VmRSS: resident now.
inline double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }
// VmHWM: the peak since the start or since the last ResetPeakMemory.
inline double PeakMegabytes() { return StatusMegabytes("VmHWM:"); }
// The peak starts again from the resident memory of now.
inline void ResetPeakMemory() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

}  // namespace bench_support
