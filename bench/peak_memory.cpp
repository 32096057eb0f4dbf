/*
 * Reads this process's current and peak resident memory from the Linux /proc status file. It also
 * starts a fresh copy of the running program and collects everything that copy prints, so that a
 * page's memory can be measured with nothing else in the process.
 */
#include "bench/peak_memory.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace bench {
namespace {

// Scans the status file word by word for the key, colon included, and returns the number after it,
// which the kernel gives in kB. It throws when the key is absent.
uint64_t status_kib(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == key) {
      uint64_t kib = 0;
      status >> kib;
      return kib;
    }
  }
  throw std::runtime_error("no " + key + " in /proc/self/status");
}

}  // namespace

uint64_t resident_bytes() { return status_kib("VmRSS:") * 1024; }

uint64_t peak_resident_bytes() { return status_kib("VmHWM:") * 1024; }

std::string run_self(const std::string& argument) {
  std::array<int, 2> pipe_ends{};
  if (pipe(pipe_ends.data()) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end. The child's copy of the read end is
  // closed, so only the parent reads.
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  // /proc/self/exe names the running program's own file, so the child is this same program.
  std::string program = "/proc/self/exe";
  std::string arg = argument;
  std::array<char*, 3> argv{program.data(), arg.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end before reading, or read would never see end of file after the
  // child exits.
  close(pipe_ends[1]);
  if (spawned != 0) {
    close(pipe_ends[0]);
    throw std::runtime_error("could not start the measuring process");
  }
  std::string output;
  std::array<char, 4096> chunk{};
  ssize_t n = 0;
  // The output is read to end of file before waiting, so a child that fills the pipe never blocks
  // while the parent waits. A nonzero exit or a death by signal throws, and the output is dropped.
  while ((n = read(pipe_ends[0], chunk.data(), chunk.size())) > 0) {
    output.append(chunk.data(), static_cast<size_t>(n));
  }
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("the measuring process failed");
  }
  return output;
}

}  // namespace bench
