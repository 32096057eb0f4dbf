// The system calls in the host's text type: the driver passes host texts (8-bit in host
// generation 8, UTF-16 after) and the system works in UTF-16. In the wide releases these are
// the wide calls themselves; in generation 8 they convert at code page 1252 both ways, as the
// system's 8-bit entry points do.
#pragma once

#include <cstddef>
#include <cstdio>

#include "platform/release/host_text.h"
#include "platform/win/types.h"

int _tsplitpath_s(const host_char* path, host_char* drive, std::size_t drive_size, host_char* dir,
                  std::size_t dir_size, host_char* fname, std::size_t fname_size, host_char* ext,
                  std::size_t ext_size);
int _tmakepath_s(host_char* path, std::size_t size, const host_char* drive, const host_char* dir,
                 const host_char* fname, const host_char* ext);
std::FILE* _tfopen(const host_char* path, const host_char* mode);
