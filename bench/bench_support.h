// Small helpers the benchmark programs share: a whole file as text, the process's processor
// time, the reference folder an environment variable names, and the time a piece of work takes.
#pragma once

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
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

// The folder of reference files the environment variable names.
inline std::filesystem::path reference_folder(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr) throw std::runtime_error(std::string("no reference folder in ") + variable);
  return value;
}

struct Seconds {
  double wall = 0;
  double cpu = 0;  // the whole process's, its threads included
};

inline Seconds measure(const std::function<void()>& work) {
  const double cpu_start = cpu_now();
  const auto start = std::chrono::steady_clock::now();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          cpu_now() - cpu_start};
}

}  // namespace bench
