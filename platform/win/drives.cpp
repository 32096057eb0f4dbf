#include "platform/win/drives.h"

#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <cassert>
#include <memory>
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

// The upper-case letter of a Latin, Greek or Cyrillic lower-case one, as the system's upper-case
// table has it; every other character is its own.
char16_t upper_case(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c < 0xE0) return c;
  if (c <= 0xFE) return c == 0xF7 ? c : static_cast<char16_t>(c - 0x20);
  if (c == 0xFF) return 0x178;
  const bool odd = (c & 1) != 0;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
    return odd ? static_cast<char16_t>(c - 1) : c;
  }
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
    return odd ? c : static_cast<char16_t>(c - 1);
  }
  if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB)) {
    return static_cast<char16_t>(c - 0x20);
  }
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  return c;
}

bool entry_exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// The name of the entry of `folder` that equals `name` but for letter case; when several do,
// the first in byte order, so that the same one is found every time.
std::optional<std::string> entry_ignoring_case(const std::string& folder,
                                               std::u16string_view name) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  if (!listing) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (found && candidate >= *found) continue;
    const std::u16string wide = to_utf16(candidate);
    // A name that is not UTF-8 has no Windows spelling to match.
    if (!same_name_ignoring_case(wide, name) || to_utf8(wide) != candidate) continue;
    found = std::string(candidate);
  }
  return found;
}

// The drive folder's path followed by the parts. A part is the entry of that name when there is
// one, else the entry whose name differs only in letter case, as the system finds files; the
// folder is listed only when the exact name misses. Past the first part that names nothing the
// parts keep the case given, so that a new file is made as it was named.
std::string path_below(const fs::path& folder, const std::vector<std::u16string_view>& parts) {
  const auto joined = [](std::string path, const std::string& name) {
    if (path.empty() || path.back() != '/') path += '/';
    return path + name;
  };
  std::string exact = folder.string();
  for (const std::u16string_view part : parts) exact = joined(std::move(exact), to_utf8(part));
  if (parts.empty() || entry_exists(exact)) return exact;

  std::string result = folder.string();
  bool searching = true;
  for (const std::u16string_view part : parts) {
    const std::string name = to_utf8(part);
    if (searching) {
      std::string candidate = joined(result, name);
      if (entry_exists(candidate)) {
        result = std::move(candidate);
        continue;
      }
      if (const auto other = entry_ignoring_case(result, part)) {
        result = joined(std::move(result), *other);
        continue;
      }
      searching = false;
    }
    result = joined(std::move(result), name);
  }
  return result;
}

}  // namespace

bool same_name_ignoring_case(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper_case(a[i]) != upper_case(b[i])) return false;
  }
  return true;
}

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

  return path_below(*folder, parts);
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
