#include "platform/win/host_text_calls.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/win/files.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/path_split.h"

namespace {

#if LINDRAM_HOST_TEXT_BITS == 8
// Copies a converted part into the caller's buffer; false when it does not fit.
bool give_back(const std::u16string& wide, host_char* out, std::size_t size) {
  if (out == nullptr) return true;
  const host_string text = win::host_text(wide.c_str());
  if (text.size() + 1 > size) return false;
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = '\0';
  return true;
}

// A wide buffer of the caller's size, or none when the caller wants no such part.
std::u16string buffer_for(const host_char* out, std::size_t size) {
  return out != nullptr ? std::u16string(size, u'\0') : std::u16string();
}

char16_t* data_or_null(std::u16string& buffer) { return buffer.empty() ? nullptr : buffer.data(); }
#endif

}  // namespace

int _tsplitpath_s(const host_char* path, host_char* drive, std::size_t drive_size, host_char* dir,
                  std::size_t dir_size, host_char* fname, std::size_t fname_size, host_char* ext,
                  std::size_t ext_size) {
#if LINDRAM_HOST_TEXT_BITS == 8
  const win::Wide_Text wide(path);
  std::u16string parts[4] = {buffer_for(drive, drive_size), buffer_for(dir, dir_size),
                             buffer_for(fname, fname_size), buffer_for(ext, ext_size)};
  const int result =
      _wsplitpath_s(wide, data_or_null(parts[0]), drive_size, data_or_null(parts[1]), dir_size,
                    data_or_null(parts[2]), fname_size, data_or_null(parts[3]), ext_size);
  if (result != 0) return result;
  const bool fits = give_back(parts[0], drive, drive_size) && give_back(parts[1], dir, dir_size) &&
                    give_back(parts[2], fname, fname_size) && give_back(parts[3], ext, ext_size);
  return fits ? 0 : ERANGE;
#else
  return _wsplitpath_s(path, drive, drive_size, dir, dir_size, fname, fname_size, ext, ext_size);
#endif
}

int _tmakepath_s(host_char* path, std::size_t size, const host_char* drive, const host_char* dir,
                 const host_char* fname, const host_char* ext) {
#if LINDRAM_HOST_TEXT_BITS == 8
  std::u16string wide(size, u'\0');
  const int result = _wmakepath_s(wide.data(), size, win::Wide_Text(drive), win::Wide_Text(dir),
                                  win::Wide_Text(fname), win::Wide_Text(ext));
  if (result != 0) return result;
  return give_back(wide, path, size) ? 0 : ERANGE;
#else
  return _wmakepath_s(path, size, drive, dir, fname, ext);
#endif
}

std::FILE* _tfopen(const host_char* path, const host_char* mode) {
  return _wfopen(win::Wide_Text(path), win::Wide_Text(mode));
}
