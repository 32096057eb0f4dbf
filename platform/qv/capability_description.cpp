/*
 * Turns a parsed property tree into a Capability_Description. It follows the first child of
 * \DPIA_directory to a driver node, then reads that node's media_descriptions, media_sources,
 * res_color_mem and custom sections in that order. Media sizes are checked against the
 * descriptions read before them. On the first missing or malformed property, the Reader methods
 * throw Invalid with a source line and a node path. read_capability_description turns that into a
 * Capability_Error.
 */
#include "platform/qv/capability_description.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include "platform/release/host_text.h"

namespace qv {

namespace {

using Index = Property_Tree::Index;

// Carries the line and message of the first problem found. It never leaves
// read_capability_description.
struct Invalid {
  std::size_t line;
  host_string what;
};

// Goes through std::string and copies each char into a host_string; only digits and a minus sign
// occur.
host_string number_text(long long n) {
  const std::string digits = std::to_string(n);
  return {digits.begin(), digits.end()};
}

class Reader {
 public:
  explicit Reader(const Property_Tree& tree) : tree_(tree) {}

  Capability_Description read() {
    Capability_Description out;
    const auto directory = tree_.find_node(HT("\\DPIA_directory"), HT("\\"));
    if (!directory || tree_.node(tree_.resolved(*directory)).children.empty()) {
      throw Invalid{directory ? tree_.node(*directory).line : 1,
                    HT("no driver node below \\DPIA_directory")};
    }
    // Only the first child counts as the driver. Its own name becomes driver_node, but its
    // sections are looked up on the node it resolves to.
    const Index driver_link = tree_.node(tree_.resolved(*directory)).children.front();
    out.driver_node = tree_.node(driver_link).name;
    const Index driver = tree_.resolved(driver_link);

    for (const Index node : children(driver, HT("media_descriptions"))) {
      Media_Description_Entry entry;
      entry.name = tree_.node(node).name;
      // units must be present and 0 or 1, where 1 means millimetres; an absent default counts as
      // 0.
      entry.millimetres = integer(node, HT("units"), 0, 1) == 1;
      entry.is_default = optional_integer(node, HT("default"), 0, 1).value_or(0) == 1;
      out.media_descriptions.push_back(std::move(entry));
    }

    for (const Index source_node : children(driver, HT("media_sources"))) {
      Media_Source_Entry source;
      source.name = tree_.node(source_node).name;
      source.caption = text(source_node, HT("caption"));
      // Every child of a media source is read as a media size, and each must name a description
      // read above.
      for (const Index size_node : tree_.node(tree_.resolved(source_node)).children) {
        source.sizes.push_back(media_size(size_node, out.media_descriptions));
      }
      out.media_sources.push_back(std::move(source));
    }

    long expected_index = 0;
    for (const Index node : children(driver, HT("res_color_mem"))) {
      const auto& name = tree_.node(node).name;
      // Names are compared as text, so the third entry must be named exactly "2". A name such as
      // "02", or a gap like 0 then 2, stops the read.
      if (name != number_text(expected_index)) {
        throw Invalid{tree_.node(node).line,
                      path(node) +
                          HT(": entries must be numbered 0, 1, 2 ... in order; expected ") +
                          number_text(expected_index)};
      }
      ++expected_index;
      out.res_color_mem.push_back(res_color_mem(node));
    }

    for (const Index node : children(driver, HT("custom"))) {
      Custom_Entry entry;
      entry.key = tree_.node(node).name;
      const host_string kind = text(node, HT("kind"));
      if (kind == HT("Long")) {
        entry.kind = Custom_Entry::Kind::long_value;
        // The range of a 32-bit signed int, held in a long.
        entry.value = integer(node, HT("default"), -2147483648L, 2147483647L);
      } else if (kind == HT("Boolean")) {
        entry.kind = Custom_Entry::Kind::boolean;
        entry.value = integer(node, HT("default"), 0, 1);
      } else {
        // Any other kind, including "long" in lower case, is rejected at the line of the kind
        // property.
        throw Invalid{property_line(node, HT("kind")),
                      path(node) + HT(": kind must be \"Long\" or \"Boolean\"")};
      }
      out.custom.push_back(std::move(entry));
    }
    return out;
  }

 private:
  Media_Size_Entry media_size(Index node,
                              const std::vector<Media_Description_Entry>& descriptions) {
    Media_Size_Entry size;
    size.name = tree_.node(node).name;
    size.caption = text(node, HT("caption"));
    size.description = text(node, HT("description"));
    bool described = false;
    // A linear scan over the descriptions read so far; a name matching several entries still
    // counts once.
    for (const auto& d : descriptions) described = described || d.name == size.description;
    if (!described) {
      throw Invalid{property_line(node, HT("description")),
                    path(node) + HT(": no media description '") + size.description + HT("'")};
    }
    const auto extent = numbers<2>(node, HT("size"));
    size.width = extent[0];
    size.length = extent[1];
    const auto bounds = numbers<4>(node, HT("printable"));
    size.x_min = bounds[0];
    size.x_max = bounds[1];
    size.y_min = bounds[2];
    size.y_max = bounds[3];
    // numbers has already rejected wrong counts and values outside a float's range, so these
    // checks see only finite values.
    if (size.width <= 0 || size.length <= 0) {
      throw Invalid{property_line(node, HT("size")), path(node) + HT(": size must be positive")};
    }
    // Only the ordering is checked, so x 0 to 0 passes while 10 to 5 stops the read. The bounds
    // are not compared with the size.
    if (size.x_min > size.x_max || size.y_min > size.y_max) {
      throw Invalid{property_line(node, HT("printable")),
                    path(node) + HT(": printable bounds must be x min, x max, y min, y max")};
    }
    size.user_defined = optional_integer(node, HT("user_defined"), 0, 1).value_or(0) == 1;
    return size;
  }

  Res_Color_Mem_Entry res_color_mem(Index node) {
    Res_Color_Mem_Entry entry;
    entry.caption = text(node, HT("caption"));
    const auto dpi = numbers<2>(node, HT("resolution"));
    if (dpi[0] <= 0 || dpi[1] <= 0) {
      throw Invalid{property_line(node, HT("resolution")),
                    path(node) + HT(": resolution must be positive")};
    }
    entry.x_dpi = dpi[0];
    entry.y_dpi = dpi[1];
    // The -256 to 256 range is only a first filter; the list below narrows depth to five values.
    entry.depth = static_cast<int>(integer(node, HT("depth"), -256, 256));
    constexpr int depths[] = {4, 256, -2, -4, -256};
    bool known = false;
    for (const int d : depths) known = known || d == entry.depth;
    if (!known) {
      throw Invalid{property_line(node, HT("depth")),
                    path(node) + HT(": depth must be 4, 256, -2, -4 or -256")};
    }
    // color_system must be 0, 1 or 2, and memory any non-negative value that fits a 32-bit signed
    // int.
    entry.color_system = static_cast<int>(integer(node, HT("color_system"), 0, 2));
    entry.memory_kilobytes = integer(node, HT("memory"), 0, 2147483647L);
    return entry;
  }

  // The nodes below driver\section, empty when there is no such section.
  std::vector<Index> children(Index driver, host_string_view section) const {
    // A missing section gives an empty list rather than an error, so every section is optional.
    const auto found = tree_.child(driver, section);
    if (!found) return {};
    return tree_.node(tree_.resolved(*found)).children;
  }

  host_string path(Index node) const {
    host_string out;
    // Walks parent links up to the root, adding each name at the front. A node K below custom
    // below X below the root gives \X\custom\K; the root's own name is left out.
    for (Index at = node; at != Property_Tree::root; at = tree_.node(at).parent) {
      out.insert(0, HT("\\") + tree_.node(at).name);
    }
    return out;
  }

  const Property& required(Index node, host_string_view name) const {
    const Property* property = tree_.property(node, name);
    // A missing property has no line of its own, so the error points at the node's line.
    if (property == nullptr) {
      throw Invalid{tree_.node(node).line,
                    path(node) + HT(": property '") + host_string(name) + HT("' missing")};
    }
    return *property;
  }

  // Also throws when the property is missing; it is only used to place an error.
  std::size_t property_line(Index node, host_string_view name) const {
    return required(node, name).line;
  }

  host_string text(Index node, host_string_view name) const {
    const Property& property = required(node, name);
    // Exactly one quoted value is required; a bare number or a list of several texts is rejected.
    if (property.values.size() != 1 || !property.values[0].is_text) {
      throw Invalid{property.line,
                    path(node) + HT(": ") + property.name + HT(" must be one text in quotes")};
    }
    return property.values[0].text;
  }

  template <std::size_t count>
  std::array<double, count> numbers(Index node, host_string_view name) const {
    const Property& property = required(node, name);
    std::array<double, count> out{};
    // A wrong count fails before any value is read. Otherwise the values are checked in order, and
    // the first bad one ends the loop.
    bool ok = property.values.size() == count;
    // Sizes, bounds and resolutions end up as floats, so each must fit one.
    constexpr double largest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; ok && i < count; ++i) {
      // NaN fails the comparison and infinities exceed the float maximum, so only finite values
      // pass.
      ok = !property.values[i].is_text && std::abs(property.values[i].number) <= largest;
      if (ok) out[i] = property.values[i].number;
    }
    if (!ok) {
      throw Invalid{property.line, path(node) + HT(": ") + property.name + HT(" must be ") +
                                       number_text(static_cast<long long>(count)) +
                                       HT(" numbers of a float's range")};
    }
    return out;
  }

  long integer(Index node, host_string_view name, long min, long max) const {
    const Property& property = required(node, name);
    const Value* value = property.values.size() == 1 ? &property.values[0] : nullptr;
    // std::trunc rejects fractions such as 1.5. Every min and max used here is exact as a double,
    // so a value that passes converts to long without overflow.
    if (value == nullptr || value->is_text || std::trunc(value->number) != value->number ||
        value->number < static_cast<double>(min) || value->number > static_cast<double>(max)) {
      throw Invalid{property.line, path(node) + HT(": ") + property.name +
                                       HT(" must be a whole number from ") + number_text(min) +
                                       HT(" to ") + number_text(max)};
    }
    return static_cast<long>(value->number);
  }

  std::optional<long> optional_integer(Index node, host_string_view name, long min,
                                       long max) const {
    // Only absence is forgiven: a value that is present but malformed still throws through
    // integer.
    if (tree_.property(node, name) == nullptr) return std::nullopt;
    return integer(node, name, min, max);
  }

  // Held by reference, so the tree must outlive the Reader; read_capability_description keeps it
  // alive by using a temporary Reader.
  const Property_Tree& tree_;
};

}  // namespace

std::variant<Capability_Description, Capability_Error> read_capability_description(
    const Property_Tree& tree) {
  try {
    return Reader(tree).read();
  } catch (Invalid& invalid) {
    return Capability_Error{invalid.line, std::move(invalid.what)};
  }
}

}  // namespace qv
