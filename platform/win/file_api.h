// Files opened by Windows path and used through handles, as the driver's settings code expects
// of the system. Paths map onto Linux through the drive mapping of drives.h. Share modes are
// accepted and not enforced: Linux has no mandatory sharing, and every caller here opens a
// file only for the span of one operation.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/win/types.h"

using HANDLE = void*;
// Not null: that is a valid handle value for other kinds of object.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

struct SECURITY_ATTRIBUTES;  // not supported: pass null
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
struct OVERLAPPED;  // not supported: pass null
using LPOVERLAPPED = OVERLAPPED*;

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
// A symbolic link at the name is not followed. The system would open the link itself; Linux
// cannot open a link for reading or writing, so here it does not open
// (ERROR_STOPPED_ON_SYMLINK): nothing is written through a link planted at the name.
inline constexpr DWORD FILE_FLAG_OPEN_REPARSE_POINT = 0x00200000;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

// Last error codes of the file functions beyond those of last_error.h (ERROR_STOPPED_ON_SYMLINK).
inline constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_HANDLE_EOF = 38;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_FILE_TOO_LARGE = 223;

// disposition: OPEN_EXISTING, CREATE_ALWAYS (creates or truncates) or CREATE_NEW (creates, and
// fails with ERROR_FILE_EXISTS when the name exists, even as a link; needs GENERIC_WRITE). A folder
// does not open (ERROR_ACCESS_DENIED), as on Windows without backup semantics. Opening never
// waits: a pipe without a writer opens at once (its reads then find its end).
HANDLE CreateFileW(LPCWSTR file_name, DWORD desired_access, DWORD share_mode,
                   LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                   HANDLE template_file);
// Reads until count bytes or the end of the file; *read is what was read (0 at the end).
BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read, LPOVERLAPPED overlapped);
// Writes all count bytes or fails (a full disk: ERROR_DISK_FULL); *written is what was written.
BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written,
               LPOVERLAPPED overlapped);
// The low 32 bits of the size, the high ones in *high when given; INVALID_FILE_SIZE on failure.
DWORD GetFileSize(HANDLE file, DWORD* high);
BOOL CloseHandle(HANDLE object);
inline constexpr DWORD FILE_TYPE_UNKNOWN = 0x0;
inline constexpr DWORD FILE_TYPE_DISK = 0x1;
inline constexpr DWORD FILE_TYPE_CHAR = 0x2;
inline constexpr DWORD FILE_TYPE_PIPE = 0x3;
// FILE_TYPE_DISK for a regular file, FILE_TYPE_CHAR for a character device, FILE_TYPE_PIPE for
// a pipe or socket; FILE_TYPE_UNKNOWN otherwise or on failure (the last error tells).
DWORD GetFileType(HANDLE file);
inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
// Moves the file position by the 64-bit distance (low part, high part in *distance_high when
// given) from the origin; the new position's low 32 bits, the high ones in *distance_high.
// INVALID_SET_FILE_POINTER with the last error set on failure.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distance_high, DWORD origin);
// Renames within one file system. MOVEFILE_WRITE_THROUGH returns only once the file's data and
// the new name are on the disk, so that a stop right after finds one or the other whole.
BOOL MoveFileExW(LPCWSTR existing, LPCWSTR new_name, DWORD flags);
BOOL DeleteFileW(LPCWSTR file_name);

namespace win {

// Owns a file handle and closes it when it goes.
class File_Handle {
 public:
  File_Handle() = default;
  explicit File_Handle(HANDLE handle) : m_handle(handle) {}
  File_Handle(File_Handle&& other) noexcept
      : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}
  File_Handle& operator=(File_Handle&& other) noexcept {
    if (this != &other) {
      close();
      m_handle = std::exchange(other.m_handle, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  File_Handle(const File_Handle&) = delete;
  File_Handle& operator=(const File_Handle&) = delete;
  ~File_Handle() { close(); }

  bool valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
  HANDLE get() const { return m_handle; }

  // Closes now; false when the close failed (for a written file: its data may be lost).
  bool close() {
    if (!valid()) return true;
    return CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE)) != FALSE;
  }

 private:
  HANDLE m_handle = INVALID_HANDLE_VALUE;
};

}  // namespace win
