/*
 * Gives Windows-style file handles over Linux file descriptors. CreateFileW maps the Windows path
 * through the drive mapping, opens a descriptor and registers a heap-allocated Open_File whose
 * address is the handle. ReadFile, WriteFile, GetFileSize, GetFileType and SetFilePointer look the
 * handle up in that registry and act on its descriptor. CloseHandle removes the record, closes the
 * descriptor and frees it. The registry and its mutex are the only state shared between calls and
 * threads; each failure sets the last error and returns the Windows failure value, and MoveFileExW
 * and DeleteFileW work on paths without handles.
 */
#include "platform/win/file_api.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/win/drives.h"
#include "platform/win/last_error.h"

namespace {

// The record a handle points at; it owns the descriptor until CloseHandle closes it.
struct Open_File {
  int fd;
};

// Every handle given out and not yet closed, so that a stale or foreign handle is refused
// instead of being read through.
std::mutex open_files_lock;
// Keyed by the record's address, which is also the handle value given to callers.
std::unordered_set<Open_File*> open_files;

// Looks the handle up by address, so nothing is dereferenced before it is known. Null and
// INVALID_HANDLE_VALUE give null, as does any value never given out or already closed.
Open_File* file_of(HANDLE handle) {
  std::lock_guard lock(open_files_lock);
  const auto found = open_files.find(static_cast<Open_File*>(handle));
  return found == open_files.end() ? nullptr : *found;
}

// Translates errno to the nearest Windows error; codes not listed become ERROR_GEN_FAILURE. EEXIST
// and ENOTEMPTY both report ERROR_ALREADY_EXISTS.
DWORD error_of(int code) {
  switch (code) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST:
    case ENOTEMPTY: return ERROR_ALREADY_EXISTS;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case EBADF: return ERROR_ACCESS_DENIED;  // read from a handle opened for writing, or back
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    default: return ERROR_GEN_FAILURE;
  }
}

// Sets the last error and hands back the failure value, so each error path is a single return.
template <typename Result>
Result fail(DWORD error, Result result) {
  SetLastError(error);
  return result;
}

std::optional<std::string> linux_path(LPCWSTR path) {
  // A null or empty name maps to nothing, which callers report as ERROR_PATH_NOT_FOUND, as they do
  // a path on an unmapped drive.
  if (path == nullptr || *path == u'\0') return std::nullopt;
  return win::to_linux_path(path);
}

// Makes a rename or removal in a folder durable.
bool sync_folder_of(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare name lives in the current directory, so that is the folder to sync.
  if (folder.empty()) {
    std::error_code error;
    folder = std::filesystem::current_path(error);
    if (error) return false;
  }
  // Syncing the folder's own descriptor writes its entries, which hold the new name.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Only a regular file has data to sync: a pipe or device is never opened, which could wait for
// a writer or act on the device.
bool sync_file(const std::string& path) {
  struct stat status {};
  // lstat rather than stat, so a link at the name is neither followed nor synced.
  if (::lstat(path.c_str(), &status) != 0) return false;
  if (!S_ISREG(status.st_mode)) return true;
  // The name can change between lstat and open; O_NOFOLLOW and the second type check below keep
  // this to a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool synced = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

HANDLE CreateFileW(LPCWSTR file_name, DWORD desired_access, DWORD /*share_mode*/,
                   LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD attributes,
                   HANDLE template_file) {
  // Security attributes and templates are refused rather than ignored.
  if (security != nullptr || template_file != nullptr)
    return fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
  // Access with neither bit set opens read-only.
  const bool reading = (desired_access & GENERIC_READ) != 0;
  const bool writing = (desired_access & GENERIC_WRITE) != 0;
  // Opened without waiting, so that a pipe with nobody at its other end cannot hold the caller;
  // blocking is restored once it is open.
  int flags = O_CLOEXEC | O_NONBLOCK |
              (reading && writing ? O_RDWR
               : writing          ? O_WRONLY
                                  : O_RDONLY);
  if (disposition == CREATE_ALWAYS) {
    flags |= O_CREAT | O_TRUNC;
  } else if (disposition == CREATE_NEW) {
    // Exclusive: fails on any existing name, a link included, so nothing planted is followed.
    flags |= O_CREAT | O_EXCL;
    // CREATE_NEW without write access is refused before any file is made.
    if (!writing) return fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
  } else if (disposition != OPEN_EXISTING) {
    return fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
  }
  const bool no_follow = (attributes & FILE_FLAG_OPEN_REPARSE_POINT) != 0;
  if (no_follow) flags |= O_NOFOLLOW;
  // CREATE_ALWAYS without GENERIC_WRITE would empty a file the handle could not write, so it is
  // refused.
  if ((flags & O_TRUNC) != 0 && !writing)
    return fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
  const auto path = linux_path(file_name);
  if (!path) return fail(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);

  // The 0666 mode is narrowed by the process umask.
  const int fd = ::open(path->c_str(), flags, 0666);
  // Only CREATE_NEW reports an existing name as ERROR_FILE_EXISTS; error_of would give
  // ERROR_ALREADY_EXISTS.
  if (fd < 0 && errno == EEXIST && disposition == CREATE_NEW)
    return fail(ERROR_FILE_EXISTS, INVALID_HANDLE_VALUE);
  // With O_NOFOLLOW, ELOOP means the last component of the name is a symbolic link.
  if (fd < 0 && errno == ELOOP && no_follow)
    return fail(ERROR_STOPPED_ON_SYMLINK, INVALID_HANDLE_VALUE);
  if (fd < 0) return fail(error_of(errno), INVALID_HANDLE_VALUE);
  struct stat status {};
  // Linux opens a folder read-only, so it is closed here. Opened for writing, it has already
  // failed with EISDIR, which also maps to ERROR_ACCESS_DENIED.
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(fd);
    return fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
  }
  const int status_flags = ::fcntl(fd, F_GETFL);
  // Clearing O_NONBLOCK makes later reads and writes wait as Windows ones do; if that fails the
  // descriptor is closed, so nothing is left open.
  if (status_flags < 0 || ::fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) != 0) {
    const DWORD error = error_of(errno);
    ::close(fd);
    return fail(error, INVALID_HANDLE_VALUE);
  }
  // Registered only once fully set up, so no other thread can look up a half-opened handle.
  auto* file = new Open_File{fd};
  {
    std::lock_guard lock(open_files_lock);
    open_files.insert(file);
  }
  SetLastError(ERROR_SUCCESS);
  return file;
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* read, LPOVERLAPPED overlapped) {
  // Zeroed first so a call that fails early reports nothing read.
  if (read != nullptr) *read = 0;
  Open_File* file = file_of(handle);
  if (file == nullptr) return fail(ERROR_INVALID_HANDLE, FALSE);
  if ((buffer == nullptr && count != 0) || overlapped != nullptr)
    return fail(ERROR_INVALID_PARAMETER, FALSE);
  auto* bytes = static_cast<char*>(buffer);
  DWORD done = 0;
  // Loops over short reads; on a pipe this waits for count bytes or for the writer to close.
  // Example: count 100 with 30 bytes left gives *read 30 and TRUE, and the next call gives 0 and
  // TRUE.
  while (done < count) {
    const ssize_t n = ::read(file->fd, bytes + done, count - done);
    // An interrupted read is retried, not reported.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(error_of(errno), FALSE);
    if (n == 0) break;
    done += static_cast<DWORD>(n);
    // Updated after each chunk, so after a failure *read holds what was already read.
    if (read != nullptr) *read = done;
  }
  return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* written,
               LPOVERLAPPED overlapped) {
  if (written != nullptr) *written = 0;
  Open_File* file = file_of(handle);
  if (file == nullptr) return fail(ERROR_INVALID_HANDLE, FALSE);
  if ((buffer == nullptr && count != 0) || overlapped != nullptr)
    return fail(ERROR_INVALID_PARAMETER, FALSE);
  const auto* bytes = static_cast<const char*>(buffer);
  DWORD done = 0;
  while (done < count) {
    const ssize_t n = ::write(file->fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(error_of(errno), FALSE);
    // A write of zero bytes makes no progress; it is reported as a full disk instead of looping.
    if (n == 0) return fail(ERROR_DISK_FULL, FALSE);
    done += static_cast<DWORD>(n);
    if (written != nullptr) *written = done;
  }
  return TRUE;
}

DWORD GetFileSize(HANDLE handle, DWORD* high) {
  Open_File* file = file_of(handle);
  if (file == nullptr) return fail(ERROR_INVALID_HANDLE, INVALID_FILE_SIZE);
  struct stat status {};
  if (::fstat(file->fd, &status) != 0) return fail(error_of(errno), INVALID_FILE_SIZE);
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (high != nullptr) *high = static_cast<DWORD>(size >> 32);
  // Cleared on success so a caller can tell a real low part of 0xFFFFFFFF from INVALID_FILE_SIZE
  // by the last error. Example: 0x100000010 bytes gives *high 1 and returns 0x10.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

DWORD GetFileType(HANDLE handle) {
  Open_File* file = file_of(handle);
  if (file == nullptr) return fail(ERROR_INVALID_HANDLE, FILE_TYPE_UNKNOWN);
  struct stat status {};
  if (::fstat(file->fd, &status) != 0) return fail(error_of(errno), FILE_TYPE_UNKNOWN);
  SetLastError(ERROR_SUCCESS);
  if (S_ISREG(status.st_mode)) return FILE_TYPE_DISK;
  if (S_ISCHR(status.st_mode)) return FILE_TYPE_CHAR;
  // Sockets report as pipes, the nearest Windows type.
  if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return FILE_TYPE_PIPE;
  return FILE_TYPE_UNKNOWN;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distance_high, DWORD origin) {
  Open_File* file = file_of(handle);
  if (file == nullptr) return fail(ERROR_INVALID_HANDLE, INVALID_SET_FILE_POINTER);
  const int whence = origin == FILE_BEGIN     ? SEEK_SET
                     : origin == FILE_CURRENT ? SEEK_CUR
                     : origin == FILE_END     ? SEEK_END
                                              : -1;
  if (whence < 0) return fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
  // Without a high part the distance is a signed 32-bit value, as on Windows.
  const std::int64_t move =
      distance_high != nullptr
          ? static_cast<std::int64_t>(
                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distance_high)) << 32) |
                static_cast<std::uint32_t>(distance))
          : static_cast<std::int64_t>(distance);
  // Example: *distance_high 0xFFFFFFFF with distance 0xFFFFFFF0 joins to -16; high 1 with distance
  // 0 is 4 GiB. Without a high part, a distance of -16 sign-extends to -16.
  const off_t at = ::lseek(file->fd, static_cast<off_t>(move), whence);
  if (at < 0) return fail(error_of(errno), INVALID_SET_FILE_POINTER);
  // The new position is split back: a position of 0x100000010 gives *distance_high 1 and returns
  // 0x10.
  if (distance_high != nullptr)
    *distance_high = static_cast<LONG>(static_cast<std::uint64_t>(at) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(static_cast<std::uint64_t>(at) & 0xFFFFFFFFu);
}

BOOL CloseHandle(HANDLE handle) {
  Open_File* file = nullptr;
  {
    // Removed from the registry under the lock before closing. A second close of the same handle,
    // on any thread, then finds nothing and fails with ERROR_INVALID_HANDLE instead of closing the
    // descriptor twice.
    std::lock_guard lock(open_files_lock);
    const auto found = open_files.find(static_cast<Open_File*>(handle));
    if (found == open_files.end()) return fail(ERROR_INVALID_HANDLE, FALSE);
    file = *found;
    open_files.erase(found);
  }
  // A failed close can be the first report of lost written data.
  const bool closed = ::close(file->fd) == 0;
  // errno is taken before delete, so freeing the record cannot change the reported error.
  const int code = errno;
  delete file;
  // The record is freed whether or not close succeeded, since the handle is gone either way.
  return closed ? TRUE : fail(error_of(code), FALSE);
}

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR new_name, DWORD flags) {
  const auto from = linux_path(existing);
  const auto to = linux_path(new_name);
  if (!from || !to) return fail(ERROR_PATH_NOT_FOUND, FALSE);
  const bool write_through = (flags & MOVEFILE_WRITE_THROUGH) != 0;
  // With write-through, the file's data is on disk before the new name exists, so a stop leaves
  // the old name or a complete file under the new one.
  if (write_through && !sync_file(*from)) return fail(error_of(errno), FALSE);
  // Without MOVEFILE_REPLACE_EXISTING, an existing target fails with EEXIST, reported as
  // ERROR_ALREADY_EXISTS. Across file systems renameat2 fails with EXDEV, which maps to
  // ERROR_NOT_SAME_DEVICE.
  const unsigned rename_flags = (flags & MOVEFILE_REPLACE_EXISTING) != 0 ? 0u : RENAME_NOREPLACE;
  if (::renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), rename_flags) != 0)
    return fail(errno == EEXIST ? ERROR_ALREADY_EXISTS : error_of(errno), FALSE);
  // The destination folder is synced last, so the new name itself is durable.
  if (write_through && !sync_folder_of(*to)) return fail(error_of(errno), FALSE);
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR file_name) {
  const auto path = linux_path(file_name);
  if (!path) return fail(ERROR_PATH_NOT_FOUND, FALSE);
  struct stat status {};
  // lstat means a link that points at a folder is removed as a link, and only a real folder is
  // refused. When lstat fails, unlink reports the error.
  if (::lstat(path->c_str(), &status) == 0 && S_ISDIR(status.st_mode))
    return fail(ERROR_ACCESS_DENIED, FALSE);
  if (::unlink(path->c_str()) != 0) return fail(error_of(errno), FALSE);
  return TRUE;
}
