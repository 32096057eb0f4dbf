#include "device/copies_spool.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "device/process_values.h"
#include "platform/release/host_text.h"
#include "platform/win/file_api.h"
#include "platform/win/host_text_calls.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/last_error.h"
#include "platform/win/text_encoding.h"

namespace lindram::device {

struct Copies_Spool_State {
  // The spool's one descriptor: written while the engine runs, read back for the further
  // copies, closed with the chunk list. The name is never opened again, so that nothing another
  // process does to it in between (a file of its own, a link) is sent.
  win::File_Handle file;
  bool writing = false;
  std::optional<Spool_Chunk_List> chunks;
  host_string path;
  bool failed = false;
  host_string reason;        // why the spool failed: its path and the system's reason
  int32_t whole_copies = 0;  // copies of the page that went out whole, the first included
};

Copies_Spool_State& copies_spool_state() {
  static Copies_Spool_State state;
  return state;
}

}  // namespace lindram::device

namespace {

constexpr host_string_view spool_file_name = HT("tarvo.cpy");

using Spool_State = lindram::device::Copies_Spool_State;

Spool_State& spool() { return lindram::device::copies_spool_state(); }

host_string spool_path(host_string_view plot_output_name) {
  const host_string name(plot_output_name);
  host_char drive[4] = {};
  host_string folder(name.size() + 1, HT('\0'));
  _tsplitpath_s(name.c_str(), drive, 4, folder.data(), folder.size(), nullptr, 0, nullptr, 0);
  return host_string(drive) + folder.c_str() + host_string(spool_file_name);
}

// The system's text of a file error.
host_string system_reason(DWORD code) {
  WCHAR text[256] = {};
  if (FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                     text, 256, nullptr) == 0) {
    return win::host_text(u"error " + win::to_utf16(std::to_string(code)));
  }
  return win::host_text(text);
}

// Notes the first failure of the spool with the last error's reason.
void spool_failed(Spool_State& s) {
  const DWORD error = GetLastError();
  if (!s.failed) s.reason = s.path + HT(": ") + system_reason(error);
  s.failed = true;
}

}  // namespace

namespace lindram::device::copies_spool {

bool names_a_file(host_string_view plot_output_name) {
  const host_string name(plot_output_name);
  host_string file(name.size() + 1, HT('\0'));
  _tsplitpath_s(name.c_str(), nullptr, 0, nullptr, 0, file.data(), file.size(), nullptr, 0);
  return file[0] != HT('\0');
}

host_string set_up(host_string_view plot_output_name, int32_t& copies, int32_t raster_height) {
  Spool_State& s = spool();
  s.file = win::File_Handle();
  s.writing = false;
  s.chunks.reset();
  s.failed = false;
  s.reason.clear();
  s.whole_copies = 0;
  if (copies < 2) return {};
  if (names_a_file(plot_output_name)) {
    copies = 1;
    return {};
  }
  s.path = spool_path(plot_output_name);
  // The spool lies in a place others may write to. Whatever has its name goes first (a link
  // itself, never what it leads to), and the spool is made anew, exclusively: nothing is written
  // through a link, symbolic or hard, and what a linked file holds stays. Another plot from the
  // same folder may make its own spool in between: its file keeps its data through its own
  // descriptor, and the name is taken again, a few times at most.
  constexpr int attempts = 8;
  for (int attempt = 1; attempt <= attempts && !s.file.valid(); ++attempt) {
    if (!DeleteFileW(win::wide_text(s.path).c_str())) {
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
        return s.path + HT(": ") + system_reason(error);
      }
    }
    s.file = win::File_Handle(CreateFile(
        s.path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (s.file.valid()) break;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS || attempt == attempts) {
      return s.path + HT(": ") + system_reason(error);
    }
  }
  s.writing = true;
  Spool_Chunk_List list;
  list.chunk_sizes.assign(static_cast<std::size_t>(std::max(raster_height, 0)) + 10, 0);
  s.chunks = std::move(list);
  return {};
}

bool file_open() { return spool().writing; }

void append(const void* data, int32_t length) {
  Spool_State& s = spool();
  if (!s.writing || length <= 0) return;
  DWORD written = 0;
  // After a failed write the spool cannot give the further copies: nothing more is written.
  if (!s.failed && !WriteFile(s.file.get(), data, static_cast<DWORD>(length), &written, nullptr)) {
    spool_failed(s);
  }
  if (s.chunks) {
    int32_t& size = s.chunks->chunk_sizes[static_cast<std::size_t>(s.chunks->current_chunk)];
    size += length;
    s.chunks->largest_chunk = std::max(s.chunks->largest_chunk, size);
  }
}

void mark_chunk_boundary() {
  Spool_State& s = spool();
  if (!s.chunks) return;
  Spool_Chunk_List& list = *s.chunks;
  list.bytes_before_current += list.chunk_sizes[static_cast<std::size_t>(list.current_chunk)];
  ++list.current_chunk;
  // The list has room for every boundary a page marks; grow rather than write past it.
  if (static_cast<std::size_t>(list.current_chunk) >= list.chunk_sizes.size()) {
    list.chunk_sizes.resize(static_cast<std::size_t>(list.current_chunk) + 1);
  }
  list.chunk_sizes[static_cast<std::size_t>(list.current_chunk)] = 0;
}

void close_file() { spool().writing = false; }

namespace {

bool read_chunk(HANDLE file, std::vector<uint8_t>& buffer, int32_t size) {
  DWORD read = 0;
  if (size <= 0) return true;
  if (!ReadFile(file, buffer.data(), static_cast<DWORD>(size), &read, nullptr)) return false;
  // A spool shorter than what was written to it: the end of the file was reached.
  if (read != static_cast<DWORD>(size)) SetLastError(ERROR_HANDLE_EOF);
  return read == static_cast<DWORD>(size);
}

bool seek(HANDLE file, int64_t at) {
  LONG high = static_cast<LONG>(at >> 32);
  const DWORD low = SetFilePointer(file, static_cast<LONG>(static_cast<uint32_t>(at & 0xFFFFFFFF)),
                                   &high, FILE_BEGIN);
  return !(low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS);
}

}  // namespace

void send_further_copies(int32_t copies, Spool_Replay_Target& target) {
  Spool_State& s = spool();
  s.writing = false;
  if (copies < 2) return;
  s.whole_copies = 1;
  // The descriptor goes when the copies are sent, whichever way that ends.
  const win::File_Handle file = std::move(s.file);
  if (!s.chunks || s.failed || !file.valid()) {
    s.failed = true;
    target.close_status_window();
    return;
  }
  const Spool_Chunk_List& list = *s.chunks;
  std::vector<uint8_t> buffer(static_cast<std::size_t>(std::max(list.largest_chunk, 0)));
  for (int32_t copy = 2; copy <= copies; ++copy) {
    if (!seek(file.get(), 0)) {
      spool_failed(s);
      break;
    }
    target.start_copy(list.current_chunk);
    for (int32_t i = 0; i <= list.current_chunk; ++i) {
      const int32_t size = list.chunk_sizes[static_cast<std::size_t>(i)];
      if (target.cancelled()) {
        const int32_t last = list.chunk_sizes[static_cast<std::size_t>(list.current_chunk)];
        if (seek(file.get(), list.bytes_before_current) && read_chunk(file.get(), buffer, last)) {
          target.send(buffer.data(), last);
        } else {
          spool_failed(s);
        }
        target.close_status_window();
        return;
      }
      target.step_chunk();
      if (!read_chunk(file.get(), buffer, size)) {
        spool_failed(s);
        target.close_status_window();
        return;
      }
      if (size > 0) target.send(buffer.data(), size);
    }
    s.whole_copies = copy;
  }
  target.close_status_window();
}

void free_chunk_list() {
  Spool_State& s = spool();
  s.chunks.reset();
  s.writing = false;
  s.file = win::File_Handle();
}

const Spool_Chunk_List* chunk_list() {
  const Spool_State& s = spool();
  return s.chunks ? &*s.chunks : nullptr;
}

bool failed() { return spool().failed; }

host_string failure_detail(int32_t copies) {
  const Spool_State& s = spool();
  if (!s.failed) return {};
  const auto number = [](int32_t n) { return win::host_text(win::to_utf16(std::to_string(n))); };
  return (s.reason.empty() ? s.path : s.reason) + HT(" (") + number(s.whole_copies) + HT(" of ") +
         number(copies) + HT(" copies went out whole)");
}

}  // namespace lindram::device::copies_spool
