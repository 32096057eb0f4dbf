/*
 * Splits a Windows path into drive, directory, file name and extension, and joins such parts back
 * into one path, in the manner of the C runtime's secure functions. Each output is a buffer with
 * its size, or null with size 0 when not wanted. Splitting checks that every part fits before
 * writing any; joining builds the whole result and then copies it only if it fits with its
 * terminator, answering 0, EINVAL or ERANGE.
 */
#include "platform/win/path_split.h"

#include <cerrno>
#include <string>
#include <string_view>

namespace {

struct Field {
  WCHAR* buffer;
  std::size_t size;
};

bool is_separator(WCHAR c) { return c == u'\\' || c == u'/'; }

// A field is either not wanted (null, size 0) or a buffer with room for its terminator.
bool consistent(const Field& field) { return (field.buffer == nullptr) == (field.size == 0); }

void clear(const Field& field) {
  if (field.buffer != nullptr && field.size > 0) field.buffer[0] = u'\0';
}

bool fits(const Field& field, std::u16string_view part) {
  return field.buffer == nullptr || part.size() < field.size;
}

void store(const Field& field, std::u16string_view part) {
  if (field.buffer == nullptr) return;
  part.copy(field.buffer, part.size());
  field.buffer[part.size()] = u'\0';
}

}  // namespace

int _wsplitpath_s(const WCHAR* path, WCHAR* drive, std::size_t drive_size, WCHAR* dir,
                  std::size_t dir_size, WCHAR* fname, std::size_t fname_size, WCHAR* ext,
                  std::size_t ext_size) {
  const Field fields[] = {
      {drive, drive_size}, {dir, dir_size}, {fname, fname_size}, {ext, ext_size}};
  // Wanted buffers are emptied first, so even an EINVAL return leaves them as empty strings.
  for (const Field& field : fields) clear(field);
  if (path == nullptr) return EINVAL;
  for (const Field& field : fields) {
    if (!consistent(field)) return EINVAL;
  }

  std::u16string_view rest(path);
  std::u16string_view parts[4];
  // Only a colon in the second position makes a drive, e.g. "C:" from "C:\dir\a.b.txt".
  if (rest.size() >= 2 && rest[1] == u':') {
    parts[0] = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  std::size_t name_start = 0;
  // The last separator ends the directory: "\dir\" from the example, with its trailing separator
  // kept.
  for (std::size_t i = rest.size(); i > 0; --i) {
    if (is_separator(rest[i - 1])) {
      name_start = i;
      break;
    }
  }
  parts[1] = rest.substr(0, name_start);
  const std::u16string_view name = rest.substr(name_start);
  const std::size_t dot = name.rfind(u'.');
  // The last dot starts the extension: "a.b" and ".txt"; a name with no dot is all file name with
  // an empty extension.
  parts[2] = name.substr(0, dot);
  if (dot != std::u16string_view::npos) parts[3] = name.substr(dot);

  // Every part is checked before any is stored, so an ERANGE return leaves every wanted field
  // empty.
  for (std::size_t i = 0; i < 4; ++i) {
    if (!fits(fields[i], parts[i])) return ERANGE;
  }
  for (std::size_t i = 0; i < 4; ++i) store(fields[i], parts[i]);
  return 0;
}

int _wmakepath_s(WCHAR* path, std::size_t size, const WCHAR* drive, const WCHAR* dir,
                 const WCHAR* fname, const WCHAR* ext) {
  if (path == nullptr || size == 0) return EINVAL;

  std::u16string result;
  if (drive != nullptr && drive[0] != u'\0') {
    // Only the drive's first character is used; "C" and "C:" both give "C:".
    result += drive[0];
    result += u':';
  }
  if (dir != nullptr && dir[0] != u'\0') {
    result += dir;
    if (!is_separator(result.back())) result += u'\\';
  }
  if (fname != nullptr) result += fname;
  if (ext != nullptr && ext[0] != u'\0') {
    // The dot is added when missing: ("C", "x", "a", "txt") gives "C:x\a.txt".
    if (ext[0] != u'.') result += u'.';
    result += ext;
  }

  if (result.size() >= size) {
    // On ERANGE the output is emptied rather than left holding part of the result.
    path[0] = u'\0';
    return ERANGE;
  }
  result.copy(path, result.size());
  path[result.size()] = u'\0';
  return 0;
}
