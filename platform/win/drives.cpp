#include "platform/win/drives.h"

#include <array>
#include <cassert>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/win/text_encoding.h"

namespace win {
namespace {

namespace fs = std::filesystem;

struct DriveTable {
  std::mutex mutex;
  std::array<std::optional<fs::path>, 26> folders;
  DriveTable() { folders['Z' - 'A'] = fs::path("/"); }
};

DriveTable& drives() {
  static DriveTable table;
  return table;
}

std::optional<std::size_t> drive_index(char16_t letter) {
  if (letter >= u'a' && letter <= u'z') return static_cast<std::size_t>(letter - u'a');
  if (letter >= u'A' && letter <= u'Z') return static_cast<std::size_t>(letter - u'A');
  return std::nullopt;
}

std::size_t checked_index(char letter) {
  const auto index = drive_index(static_cast<char16_t>(static_cast<unsigned char>(letter)));
  assert(index && "drive letters are A to Z");
  return index.value_or(0);
}

// Resolves symbolic links where the path exists, so that a folder and a file below it compare
// the same however either was reached.
fs::path normal_absolute(const fs::path& path) {
  std::error_code error;
  fs::path result = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error) result = fs::absolute(path, error).lexically_normal();
  return result;
}

bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }

}  // namespace

void map_drive(char letter, const fs::path& linux_folder) {
  const std::size_t index = checked_index(letter);
  const fs::path folder = normal_absolute(linux_folder);
  std::scoped_lock lock(drives().mutex);
  drives().folders[index] = folder;
}

void unmap_drive(char letter) {
  const std::size_t index = checked_index(letter);
  std::scoped_lock lock(drives().mutex);
  drives().folders[index].reset();
}

std::optional<fs::path> drive_folder(char letter) {
  const std::size_t index = checked_index(letter);
  std::scoped_lock lock(drives().mutex);
  return drives().folders[index];
}

std::optional<std::string> to_linux_path(std::u16string_view windows_path) {
  if (windows_path.find(u'\0') != std::u16string_view::npos) return std::nullopt;

  std::optional<std::size_t> index;
  std::u16string_view rest = windows_path;
  if (windows_path.size() >= 2 && windows_path[1] == u':') {
    index = drive_index(windows_path[0]);
    if (!index) return std::nullopt;
    rest = windows_path.substr(2);
  } else {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error) return std::nullopt;
    const std::u16string current_windows = to_windows_path(current);
    if (!windows_path.empty() && is_separator(windows_path[0])) {
      return to_linux_path(current_windows.substr(0, 2) + std::u16string(windows_path));
    }
    return to_linux_path(current_windows + u'\\' + std::u16string(windows_path));
  }

  std::optional<fs::path> folder;
  {
    std::scoped_lock lock(drives().mutex);
    folder = drives().folders[*index];
  }
  if (!folder) return std::nullopt;

  // "." and ".." are resolved here, and ".." at the drive's root stays there, so that no path
  // on a drive reaches outside the drive's folder.
  std::vector<std::u16string_view> parts;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !is_separator(rest[end])) ++end;
    const std::u16string_view part = rest.substr(start, end - start);
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(part);
    }
    start = end + 1;
  }

  std::string result = folder->string();
  for (const std::u16string_view part : parts) {
    if (result.empty() || result.back() != '/') result += '/';
    result += to_utf8(part);
  }
  return result;
}

std::u16string to_windows_path(const fs::path& linux_path) {
  const fs::path path = normal_absolute(linux_path);

  std::size_t best_letter = 0;
  std::ptrdiff_t best_depth = -1;
  fs::path best_rest;
  {
    std::scoped_lock lock(drives().mutex);
    for (std::size_t i = 0; i < drives().folders.size(); ++i) {
      const auto& folder = drives().folders[i];
      if (!folder) continue;
      auto [folder_end, path_at] =
          std::mismatch(folder->begin(), folder->end(), path.begin(), path.end());
      // A trailing empty component (folder given with a final separator) still matches.
      if (folder_end != folder->end() &&
          !(folder_end->empty() && std::next(folder_end) == folder->end())) {
        continue;
      }
      const auto depth = std::distance(folder->begin(), folder->end());
      if (depth > best_depth) {
        best_depth = depth;
        best_letter = i;
        best_rest.clear();
        for (auto it = path_at; it != path.end(); ++it) best_rest /= *it;
      }
    }
  }
  if (best_depth < 0) {
    best_letter = 'Z' - 'A';
    best_rest = path.relative_path();
  }

  std::u16string result;
  result += static_cast<char16_t>(u'A' + best_letter);
  result += u":\\";
  bool first = true;
  for (const fs::path& part : best_rest) {
    if (part.empty()) continue;
    if (!first) result += u'\\';
    result += to_utf16(part.string());
    first = false;
  }
  return result;
}

}  // namespace win
