#pragma once

#include <cstdint>
#include <string>

namespace bench {

// Resident memory of this process from /proc/self/status, in bytes: now, and the peak so far.
uint64_t resident_bytes();
uint64_t peak_resident_bytes();

// Runs this program again with the single argument `argument` and returns what it printed on
// its standard output. Measurements of peak memory run in such a fresh process, so that no
// other benchmark's memory counts in them.
std::string run_self(const std::string& argument);

}  // namespace bench
