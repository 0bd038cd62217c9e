#pragma once
// The process's resident memory, for the benchmarks' counters.

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench_support {

// VmRSS of /proc/self/status in megabytes; 0 when it cannot be read.
inline double ResidentMegabytes() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double mb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) mb = std::atof(line + 6) / 1024.0;
  std::fclose(f);
  return mb;
}

}  // namespace bench_support
