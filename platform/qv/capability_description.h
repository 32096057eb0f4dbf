// What a capability file says about a printer, read and checked in full before any of it is
// handed to a plotter definition. Layout and meaning: docs/capability-file.md.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "platform/qv/property_tree.h"
#include "platform/release/host_text.h"

namespace qv {

struct Media_Description_Entry {
  host_string name;
  bool millimetres = false;  // units 1; else inches
  bool is_default = false;
};

struct Media_Size_Entry {
  host_string name;
  host_string caption;
  host_string description;  // names a media description
  double width = 0, length = 0;
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
  bool user_defined = false;
};

struct Media_Source_Entry {
  host_string name;
  host_string caption;
  std::vector<Media_Size_Entry> sizes;
};

struct Res_Color_Mem_Entry {
  host_string caption;
  double x_dpi = 0, y_dpi = 0;
  int depth = 0;         // 4 or 256 colour; -2, -4 or -256 monochrome
  int color_system = 0;  // 0 indexed 8-bit, 1 RGB, 2 bitonal
  long memory_kilobytes = 0;
};

struct Custom_Entry {
  enum class Kind { long_value, boolean };
  host_string key;
  Kind kind = Kind::long_value;
  long value = 0;
};

struct Capability_Description {
  host_string driver_node;
  std::vector<Media_Description_Entry> media_descriptions;
  std::vector<Media_Source_Entry> media_sources;
  std::vector<Res_Color_Mem_Entry> res_color_mem;
  std::vector<Custom_Entry> custom;
};

struct Capability_Error {
  std::size_t line = 0;
  host_string what;
};

// Reads the nodes below the first child of \DPIA_directory. A missing or ill-typed required
// property is an error at its node's line, a value out of its range at the property's line.
std::variant<Capability_Description, Capability_Error> read_capability_description(
    const Property_Tree& tree);

}  // namespace qv
