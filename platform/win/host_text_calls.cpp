/*
 * Gives system calls a host-text form. When LINDRAM_HOST_TEXT_BITS is 8, inputs are widened
 * through win::Wide_Text, the wide call runs on a UTF-16 buffer of the caller's size, and results
 * are narrowed back with win::host_text into the caller's buffer; otherwise most calls pass
 * straight through. The split and make calls answer ERANGE when a narrowed part does not fit,
 * while the other calls cut the text to fit and keep it terminated.
 */
#include "platform/win/host_text_calls.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/win/account_names.h"
#include "platform/win/dialog.h"
#include "platform/win/files.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/message_box.h"
#include "platform/win/modules.h"
#include "platform/win/path_split.h"
#include "platform/win/string_resources.h"
#include "platform/win/window.h"

namespace {

#if LINDRAM_HOST_TEXT_BITS == 8
// Copies a converted part into the caller's buffer; false when it does not fit.
bool give_back(const std::u16string& wide, host_char* out, std::size_t size) {
  // A null output means the caller skipped that part, which counts as fitting. The wide buffer is
  // read only up to its first terminator, so a part of 3 characters needs size 4.
  if (out == nullptr) return true;
  const host_string text = win::host_text(wide.c_str());
  if (text.size() + 1 > size) return false;
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = '\0';
  return true;
}

// A wide buffer of the caller's size, or none when the caller wants no such part.
std::u16string buffer_for(const host_char* out, std::size_t size) {
  // A zero size also gives an empty buffer, so data_or_null passes null for it as for a null
  // output.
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
  // Each wide part has the caller's size in characters, so the wide call's own size checks come
  // first, and its error is returned unchanged.
  const int result =
      _wsplitpath_s(wide, data_or_null(parts[0]), drive_size, data_or_null(parts[1]), dir_size,
                    data_or_null(parts[2]), fname_size, data_or_null(parts[3]), ext_size);
  if (result != 0) return result;
  // Parts are copied in order and stop at the first that does not fit, so earlier parts may
  // already be written when ERANGE is returned.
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
  // The wide result is limited to the caller's size, then narrowed and checked against that size
  // again.
  std::u16string wide(size, u'\0');
  const int result = _wmakepath_s(wide.data(), size, win::Wide_Text(drive), win::Wide_Text(dir),
                                  win::Wide_Text(fname), win::Wide_Text(ext));
  if (result != 0) return result;
  return give_back(wide, path, size) ? 0 : ERANGE;
#else
  return _wmakepath_s(path, size, drive, dir, fname, ext);
#endif
}

// Both texts go through Wide_Text in either build; in the wide build it only points at them.
std::FILE* _tfopen(const host_char* path, const host_char* mode) {
  return _wfopen(win::Wide_Text(path), win::Wide_Text(mode));
}

#if LINDRAM_HOST_TEXT_BITS == 8
namespace {

// Copies as much of a converted text as fits, terminated; the characters copied.
DWORD copy_cut(const std::u16string_view wide, host_char* buffer, DWORD size) {
  // Writes nothing for a null or empty buffer; otherwise at most size - 1 characters and a
  // terminator: abcdef into size 4 gives abc and returns 3.
  if (buffer == nullptr || size == 0) return 0;
  const host_string text = win::host_text(wide);
  const auto count = static_cast<DWORD>(std::min<std::size_t>(text.size(), size - 1));
  std::copy_n(text.begin(), count, buffer);
  buffer[count] = '\0';
  return count;
}

}  // namespace

DWORD GetModuleFileName(HMODULE module, host_char* buffer, DWORD size) {
  // The wide buffer has the caller's size, so the wide call decides where the name is cut; a zero
  // result means failure and nothing is copied.
  std::u16string wide(size, u'\0');
  const DWORD length = GetModuleFileNameW(module, wide.data(), size);
  if (length == 0) return 0;
  // A name cut at the buffer's end answers the buffer's size, as the wide call does.
  copy_cut(std::u16string_view(wide.data(), std::min(length, size)), buffer, size);
  return length;
}

HMODULE LoadLibrary(const host_char* path) { return LoadLibraryW(win::Wide_Text(path)); }

int LoadString(HINSTANCE module, UINT id, host_char* buffer, int size) {
  // A non-positive size answers 0 and a non-positive wide result is passed back unchanged; on
  // success the count copied, terminator excluded.
  if (size <= 0) return 0;
  std::u16string wide(static_cast<std::size_t>(size), u'\0');
  const int length = LoadStringW(module, id, wide.data(), size);
  if (length <= 0) return length;
  return static_cast<int>(
      copy_cut(std::u16string_view(wide.data(), static_cast<std::size_t>(length)), buffer,
               static_cast<DWORD>(size)));
}

namespace {

template <typename Call>
BOOL account_name(Call call, host_char* buffer, DWORD* size) {
  // A null size goes straight to the wide call with a null buffer, leaving its handling to that
  // call.
  if (size == nullptr) return call(nullptr, size);
  std::u16string wide(*size, u'\0');
  DWORD wide_size = *size;
  // On failure the wide call's size answer is passed back; on success size becomes the characters
  // copied, terminator excluded, which is 0 when buffer is null.
  if (!call(wide.data(), &wide_size)) {
    *size = wide_size;
    return FALSE;
  }
  *size = copy_cut(std::u16string_view(wide.data(), wide_size), buffer, *size);
  return TRUE;
}

}  // namespace

BOOL GetUserName(host_char* buffer, DWORD* size) {
  return account_name([](WCHAR* b, DWORD* s) { return GetUserNameW(b, s); }, buffer, size);
}

BOOL GetComputerName(host_char* buffer, DWORD* size) {
  return account_name([](WCHAR* b, DWORD* s) { return GetComputerNameW(b, s); }, buffer, size);
}

int MessageBox(HWND owner, const host_char* text, const host_char* caption, UINT type) {
  return MessageBoxW(owner, win::Wide_Text(text), win::Wide_Text(caption), type);
}

BOOL SetWindowText(HWND window, const host_char* text) {
  return SetWindowTextW(window, win::Wide_Text(text));
}

BOOL SetDlgItemText(HWND dialog, int id, const host_char* text) {
  return SetDlgItemTextW(dialog, id, win::Wide_Text(text));
}
#else
DWORD GetModuleFileName(HMODULE module, host_char* buffer, DWORD size) {
  return GetModuleFileNameW(module, buffer, size);
}
HMODULE LoadLibrary(const host_char* path) { return LoadLibraryW(path); }
int LoadString(HINSTANCE module, UINT id, host_char* buffer, int size) {
  return LoadStringW(module, id, buffer, size);
}
BOOL GetUserName(host_char* buffer, DWORD* size) { return GetUserNameW(buffer, size); }
BOOL GetComputerName(host_char* buffer, DWORD* size) { return GetComputerNameW(buffer, size); }
int MessageBox(HWND owner, const host_char* text, const host_char* caption, UINT type) {
  return MessageBoxW(owner, text, caption, type);
}
BOOL SetWindowText(HWND window, const host_char* text) { return SetWindowTextW(window, text); }
BOOL SetDlgItemText(HWND dialog, int id, const host_char* text) {
  return SetDlgItemTextW(dialog, id, text);
}
#endif

HANDLE CreateFile(const host_char* file_name, DWORD desired_access, DWORD share_mode,
                  LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                  HANDLE template_file) {
  return CreateFileW(win::Wide_Text(file_name), desired_access, share_mode, security, disposition,
                     flags, template_file);
}
