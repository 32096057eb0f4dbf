// The host's saved plotter configuration: what `lindram configure` keeps between runs and
// `lindram plot` prints with. A small line-based text (docs/host-configuration.md); this file
// reads and writes it and knows nothing of the driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include "platform/release/host_text.h"

namespace lindram::host {

// A setting and the line it was read from (0 when it was not read from a file).
template <class T>
struct Setting {
  T value{};
  int line = 0;
};

enum class Item_Kind : std::uint8_t { Long, Boolean };

struct Saved_Item {
  host_string key;
  Item_Kind kind = Item_Kind::Long;
  std::int32_t value = 0;
  int line = 0;
};

// Where the plot goes: a plot file (a Windows path) or the configured port.
enum class Output_Kind : std::uint8_t { plot_file, port };
struct Output {
  Output_Kind kind = Output_Kind::port;
  host_string target;
};

// Every setting is optional: one that is absent takes the capability default when a definition
// is built from it.
struct Host_Configuration {
  std::optional<Setting<std::int32_t>> model_class;  // the Device_ID custom item
  std::optional<Setting<host_string>> media_source;
  std::optional<Setting<host_string>> media_size;
  std::optional<Setting<int>> res_color_mem;  // index of the resolution/colour entry
  std::optional<Setting<int>> copies;
  std::optional<Setting<Output>> output;
  std::vector<Saved_Item> items;  // in file order, one per key

  // The item of that key, or null.
  const Saved_Item* find_item(host_string_view key) const;
  // Sets the item of that key (appended when new).
  void set_item(host_string_view key, Item_Kind kind, std::int32_t value);
};

// The key of the custom item the model class stands for; the file names it only as the model
// class, never as an item.
inline constexpr host_string_view model_class_item_key = HT("Device_ID");

// Bounds of what the reader takes, so that a damaged or hostile file cannot exhaust memory.
inline constexpr std::size_t max_configuration_bytes = 1 << 20;
inline constexpr std::size_t max_line_bytes = 4096;
inline constexpr std::size_t max_items = 1000;
inline constexpr int max_copies = 9999;
inline constexpr int max_model_class = 3;

// A file that cannot be read or is malformed: what() is "<file>:<line>: <what is wrong>", or
// "<file>: <what is wrong>" when no line is at fault.
class Configuration_Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a configuration text; `name` is the file name used in errors.
Host_Configuration parse_host_configuration(std::string_view text, std::string_view name);
// The canonical text of a configuration.
std::string format_host_configuration(const Host_Configuration& configuration);

Host_Configuration read_host_configuration(const std::filesystem::path& file);
// Writes the configuration so that a reader finds the old or the new text whole, also after a
// stop or a full disk half-way: a new file created exclusively under a fresh name beside the
// target is written, synced and renamed over it. A symbolic link stays: the file it leads to is
// replaced. A file there keeps its permissions; a new one has 0666 less the umask. Throws
// Configuration_Error when that fails, and when the file there is no regular file or one this
// user may not write to; the old file is then unchanged.
void write_host_configuration(const std::filesystem::path& file,
                              const Host_Configuration& configuration);

}  // namespace lindram::host
