// Small helpers the benchmark programs share: a whole file as text, and the process's processor
// time.
#pragma once

#include <time.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Processor seconds of the whole process, its threads included.
inline double cpu_now() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
