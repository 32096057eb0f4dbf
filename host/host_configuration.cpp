/*
 * Parses, formats, reads and writes the host's configuration text. Parsing walks the text line by
 * line and counts every line, so that errors name the right one; it skips blank and '#' lines,
 * requires the header first, and passes each later line to a keyword dispatch whose setters refuse
 * duplicates and out-of-range values and record each setting's line. Reading limits the file's
 * size and turns each failed read into a Configuration_Error before parsing. Writing formats the
 * whole text first, then writes it to a new file beside the target, which is renamed over the
 * target only after it has been synced.
 */
#include "host/host_configuration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <utility>

#include "host/file_descriptor.h"
#include "host/host_text_utf8.h"
#include "host/input_file.h"
#include "host/shown_text.h"
#include "platform/release/host_text.h"
#include "platform/win/symbolic_links.h"
#include "platform/win/text_encoding.h"

namespace lindram::host {
namespace {

// Must be the first line that is neither blank nor a comment; format_host_configuration writes it
// first.
constexpr std::string_view header = "lindram-host-configuration 1";

// Used once per text: parse moves its result out, so a Parser is not parsed with twice.
class Parser {
 public:
  explicit Parser(std::string_view name) : m_name(shown_text(name)) {}

  [[noreturn]] void fail(int line, const std::string& what) const {
    throw Configuration_Error(m_name + ":" + std::to_string(line) + ": " + what);
  }

  Host_Configuration parse(std::string_view text) {
    // The size is checked before any line is split, so this message carries no line number.
    if (text.size() > max_configuration_bytes) {
      throw Configuration_Error(m_name + ": larger than " +
                                std::to_string(max_configuration_bytes) + " bytes");
    }
    int number = 0;
    bool seen_header = false;
    while (!text.empty()) {
      // Blank and comment lines are counted too, so numbers match the file as an editor shows it;
      // text ending in '\n' gives no extra empty line, because the loop stops once text is empty.
      ++number;
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
      // Only a single trailing '\r' is dropped, so CRLF files are read; a '\r' anywhere else fails
      // check_text.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.size() > max_line_bytes) {
        fail(number, "line longer than " + std::to_string(max_line_bytes) + " bytes");
      }
      // Checked before trimming and before the comment test, so a control character or bad UTF-8
      // is refused even in a comment.
      check_text(number, line);
      line = trim(line);
      // A comment is a line whose first non-blank character is '#'; a '#' later in a line is part
      // of its value.
      if (line.empty() || line.front() == '#') continue;
      if (!seen_header) {
        if (line != header) fail(number, "the first line must be \"" + std::string(header) + "\"");
        seen_header = true;
        continue;
      }
      setting(number, line);
    }
    // Text made only of blank and comment lines is refused, as an empty file is.
    if (!seen_header) {
      throw Configuration_Error(m_name + ": empty; the first line must be \"" +
                                std::string(header) + "\"");
    }
    return std::move(m_result);
  }

 private:
  static std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
  }

  // Splits off the first word; the rest is trimmed.
  static std::string_view next_word(std::string_view& text) {
    const std::size_t end = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : trim(text.substr(end));
    return word;
  }

  void check_text(int line, std::string_view text) const {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      // Tab is the only control character allowed; DEL and the other bytes below 0x20 are refused.
      if ((byte < 0x20 && c != '\t') || byte == 0x7F) fail(line, "control character in the line");
    }
    // Only what survives the round trip is valid UTF-8.
    if (win::to_utf8(win::to_utf16(text)) != text) fail(line, "not valid UTF-8");
  }

  template <class T>
  T integer(int line, std::string_view text, T low, T high, std::string_view what) const {
    T value{};
    // from_chars takes no leading '+' or blank, and a value outside T's range sets an error; the
    // end check refuses trailing text, so "3x" fails. With low 1, "copies 0" fails and the message
    // gives the range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low ||
        value > high) {
      fail(line, std::string(what) + " must be a whole number from " + std::to_string(low) +
                     " to " + std::to_string(high) + ", not \"" + shown_text(text) + "\"");
    }
    return value;
  }

  template <class T>
  void once(int line, std::optional<Setting<T>>& target, std::string_view keyword, T value) {
    // The second occurrence fails and the message names the line of the first.
    if (target) {
      fail(line, std::string(keyword) + " given twice (first at line " +
                     std::to_string(target->line) + ")");
    }
    target = Setting<T>{std::move(value), line};
  }

  // The name is the rest of the line after the keyword, trimmed, so it may hold inner blanks; it
  // is converted from UTF-8 to the host's text.
  host_string name(int line, std::string_view text, std::string_view keyword) const {
    if (text.empty()) fail(line, std::string(keyword) + " needs a name");
    return host_text_of_utf8(text);
  }

  void setting(int line, std::string_view text) {
    // Whatever follows the keyword, trimmed, is the value each branch reads.
    const std::string_view keyword = next_word(text);
    if (keyword == "model-class") {
      once(line, m_result.model_class, keyword,
           integer<std::int32_t>(line, text, 0, max_model_class, keyword));
    } else if (keyword == "media-source") {
      once(line, m_result.media_source, keyword, name(line, text, keyword));
    } else if (keyword == "media-size") {
      once(line, m_result.media_size, keyword, name(line, text, keyword));
    } else if (keyword == "res-color-mem") {
      once(line, m_result.res_color_mem, keyword,
           integer<int>(line, text, 0, std::numeric_limits<int>::max(), keyword));
    } else if (keyword == "copies") {
      once(line, m_result.copies, keyword, integer<int>(line, text, 1, max_copies, keyword));
    } else if (keyword == "plot-file" || keyword == "port") {
      // plot-file and port share one output setting, so giving both, or either twice, fails.
      const Output_Kind kind = keyword == "port" ? Output_Kind::port : Output_Kind::plot_file;
      if (m_result.output) {
        fail(line, "the output is given twice (first at line " +
                       std::to_string(m_result.output->line) + ")");
      }
      m_result.output = Setting<Output>{{kind, name(line, text, keyword)}, line};
    } else if (keyword == "item") {
      item(line, text);
    } else {
      fail(line, "unknown setting \"" + shown_text(keyword) + "\"");
    }
  }

  void item(int line, std::string_view text) {
    const std::string_view key = next_word(text);
    const std::string_view kind = next_word(text);
    // The value is all the rest, so "item a long 1 2" yields "1 2", which the integer check
    // refuses.
    const std::string_view value = text;
    if (key.empty() || kind.empty() || value.empty()) {
      fail(line, "an item is \"item <key> long|boolean <value>\"");
    }
    const host_string key16 = host_text_of_utf8(key);
    // Device_ID has its own setting, so it may not also appear as an item.
    if (key16 == model_class_item_key) {
      fail(line, "Device_ID is given as model-class, not as an item");
    }
    for (const Saved_Item& other : m_result.items) {
      if (other.key == key16) {
        fail(line, "item " + shown_text(key) + " given twice (first at line " +
                       std::to_string(other.line) + ")");
      }
    }
    // Checked after the duplicate test, so a repeated key is reported as a repeat even when the
    // list is full.
    if (m_result.items.size() >= max_items) {
      fail(line, "more than " + std::to_string(max_items) + " items");
    }
    Saved_Item saved{key16, Item_Kind::Long, 0, line};
    if (kind == "long") {
      saved.value = integer<std::int32_t>(line, value, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max(), "a long");
    } else if (kind == "boolean") {
      saved.kind = Item_Kind::Boolean;
      // A boolean is stored as a 32-bit value that is 0 or 1.
      saved.value = integer<std::int32_t>(line, value, 0, 1, "a boolean");
    } else {
      fail(line, "an item's kind is long or boolean, not \"" + shown_text(kind) + "\"");
    }
    m_result.items.push_back(std::move(saved));
  }

  std::string m_name;  // as messages show it
  Host_Configuration m_result;
};

std::string shown_name(const std::filesystem::path& file) { return shown_text(file.string()); }

std::string system_error(const std::filesystem::path& file, std::string_view what, int error) {
  return shown_name(file) + ": " + std::string(what) + ": " + std::strerror(error);
}

// Repeats after EINTR and after short writes until every byte is written; on failure errno is left
// as write set it, for the caller to report.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A new file ".<name>.XXXXXX" in the folder, made exclusively with the permissions given (less
// the umask); the descriptor (-1 with errno set when none could be made) and the file's path.
std::pair<int, std::string> create_beside(const std::filesystem::path& folder,
                                          const std::string& name, mode_t mode) {
  // Six characters from these 62 make each temporary name; only EEXIST leads to another try, and
  // any other error returns at once with errno set.
  static constexpr std::string_view letters =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // Seeded once, the first time a file is created.
  static std::mt19937 generator{std::random_device{}()};
  constexpr int attempts = 64;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::string unique;
    for (int i = 0; i < 6; ++i) unique += letters[generator() % letters.size()];
    std::string path = (folder / ("." + name + "." + unique)).string();
    // O_EXCL makes open fail on any name already there, a link included, instead of opening it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return {fd, std::move(path)};
  }
  // After 64 names that were all taken, errno is still EEXIST from the last open and the path is
  // empty.
  return {-1, {}};
}

}  // namespace

// The pointer points into items and stays valid only until items next changes.
const Saved_Item* Host_Configuration::find_item(host_string_view key) const {
  const auto found =
      std::find_if(items.begin(), items.end(), [&](const Saved_Item& i) { return i.key == key; });
  return found == items.end() ? nullptr : &*found;
}

void Host_Configuration::set_item(host_string_view key, Item_Kind kind, std::int32_t value) {
  for (Saved_Item& item : items) {
    if (item.key == key) {
      item.kind = kind;
      item.value = value;
      return;
    }
  }
  items.push_back({host_string(key), kind, value, 0});
}

Host_Configuration parse_host_configuration(std::string_view text, std::string_view name) {
  return Parser(name).parse(text);
}

// The order is fixed (header, settings, output, then items as stored), and the recorded line
// numbers are not written.
std::string format_host_configuration(const Host_Configuration& configuration) {
  std::ostringstream out;
  out << header << '\n' << "# Written by lindram; the format is in docs/host-configuration.md.\n";
  if (const auto& c = configuration.model_class) out << "model-class " << c->value << '\n';
  if (const auto& s = configuration.media_source) {
    out << "media-source " << utf8_of(s->value) << '\n';
  }
  if (const auto& s = configuration.media_size) {
    out << "media-size " << utf8_of(s->value) << '\n';
  }
  if (const auto& r = configuration.res_color_mem) out << "res-color-mem " << r->value << '\n';
  if (const auto& c = configuration.copies) out << "copies " << c->value << '\n';
  if (const auto& o = configuration.output) {
    out << (o->value.kind == Output_Kind::port ? "port " : "plot-file ") << utf8_of(o->value.target)
        << '\n';
  }
  for (const Saved_Item& item : configuration.items) {
    out << "item " << utf8_of(item.key) << (item.kind == Item_Kind::Long ? " long " : " boolean ")
        << item.value << '\n';
  }
  return out.str();
}

Host_Configuration read_host_configuration(const std::filesystem::path& file) {
  // Reads at most max_configuration_bytes; each status other than read becomes its own message
  // below.
  const Input_File read = read_input_file(file, max_configuration_bytes);
  using Status = Input_File::Status;
  switch (read.status) {
    case Status::read: break;
    case Status::cannot_open:
      throw Configuration_Error(system_error(file, "cannot open", read.error));
    case Status::folder:
      throw Configuration_Error(shown_name(file) + ": is a folder, not a configuration file");
    case Status::not_regular:
      throw Configuration_Error(shown_name(file) +
                                ": is not a regular file (a pipe or device): not read");
    case Status::too_large:
      throw Configuration_Error(shown_name(file) + ": larger than " +
                                std::to_string(max_configuration_bytes) + " bytes");
    case Status::cannot_read:
      throw Configuration_Error(system_error(file, "cannot read", read.error));
  }
  // The path is passed as the name, and Parser shows it through shown_text in every message.
  return parse_host_configuration(read.bytes, file.string());
}

void write_host_configuration(const std::filesystem::path& file,
                              const Host_Configuration& configuration) {
  const std::string text = format_host_configuration(configuration);
  // Through a symbolic link the file it leads to is replaced, so that the link and whatever
  // else shares that file keep it.
  const win::Followed target = win::follow_links(file.string());
  // follow_links resolves the chain of links; an error there stops the write before anything is
  // created.
  if (target.error != 0)
    throw Configuration_Error(system_error(file, "cannot write", target.error));
  const std::filesystem::path target_path(target.path);
  // Only a regular file is replaced; a folder, pipe or device at the target is refused.
  if (target.exists && !S_ISREG(target.status.st_mode)) {
    throw Configuration_Error(shown_name(file) + ": cannot write: not a regular file");
  }
  // A file this user could not write to is not replaced either.
  if (target.exists && ::faccessat(AT_FDCWD, target_path.c_str(), W_OK, AT_EACCESS) != 0) {
    throw Configuration_Error(system_error(file, "cannot write", errno));
  }
  // The temporary file goes in the target's own folder, so that the rename stays within one
  // folder.
  const std::filesystem::path folder =
      target_path.has_parent_path() ? target_path.parent_path() : std::filesystem::path(".");
  // Created exclusively under a fresh name, so that nothing planted beside the target (a link,
  // say) is followed. Over a file that is there, the text is for this user alone until it has
  // that file's permissions; a new configuration gets those the umask leaves of 0666.
  auto beside = create_beside(folder, target_path.filename().string(), target.exists ? 0600 : 0666);
  // Owns the descriptor, so every throw below closes it.
  File_Descriptor fd(beside.first);
  const std::string temporary = std::move(beside.second);
  // errno here is the one create_beside left, EEXIST when every name was taken.
  if (fd.get() < 0) throw Configuration_Error(system_error(file, "cannot write beside it", errno));
  // errno is saved before closing and unlinking, which could change it; the temporary file is
  // removed so none remains after a failure.
  const auto check = [&](bool done) {
    if (done) return;
    const int error = errno;
    fd.reset();
    ::unlink(temporary.c_str());
    throw Configuration_Error(system_error(file, "cannot write", error));
  };
  // Permission bits, including setuid, setgid and sticky, are copied before any text is written,
  // so the text is never readable beyond this user until it has the old file's mode.
  if (target.exists) check(::fchmod(fd.get(), target.status.st_mode & 07777) == 0);
  check(write_all(fd.get(), text));
  // Synced before the rename, so the target's name never points at text that is not yet on disk.
  check(::fsync(fd.get()) == 0);
  // release hands the descriptor over so that a failing close is reported; fd then holds -1, so
  // check's reset does not close it a second time.
  check(::close(fd.release()) == 0);
  // rename replaces the target in one step, so readers see either the old file or the new one.
  check(::rename(temporary.c_str(), target_path.c_str()) == 0);
  // The new name is on the disk only once its folder is.
  File_Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A failure to open or sync the folder is not reported, because the new file is already in
  // place.
  if (directory.get() >= 0) ::fsync(directory.get());
}

}  // namespace lindram::host
