// The C runtime's secure Windows path splitter and composer.
//
// Results are error codes: 0, EINVAL (missing path or output, a field pointer that disagrees
// with its size) or ERANGE (a field too small). On error every output is left empty; nothing is
// ever written beyond a given size. A null field pointer with size 0 means "not wanted".
#pragma once

#include <cstddef>

#include "platform/win/types.h"

// drive = "X:", dir = up to and including the last \ or /, fname = the rest up to the last "."
// of the last component, ext = from that "." on.
int _wsplitpath_s(const WCHAR* path, WCHAR* drive, std::size_t drive_size, WCHAR* dir,
                  std::size_t dir_size, WCHAR* fname, std::size_t fname_size, WCHAR* ext,
                  std::size_t ext_size);

// Joins the parts: a \ after a dir that does not end in \ or /, a "." before an ext that does
// not start with one. Any part may be null or empty.
int _wmakepath_s(WCHAR* path, std::size_t size, const WCHAR* drive, const WCHAR* dir,
                 const WCHAR* fname, const WCHAR* ext);
