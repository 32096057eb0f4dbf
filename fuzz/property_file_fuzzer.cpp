// Property files come from disk and may be anything. Reads the input once under the default
// limits and once under tiny ones (so that every limit is reached), then walks every tree it gets
// the way the readers do (the capability reader included) and checks what a tree promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "platform/qv/capability_description.h"
#include "platform/qv/compound_text.h"
#include "platform/qv/property_file_parser.h"
#include "platform/release/host_text.h"

namespace {

constexpr qv::Property_File_Limits tiny_limits{.max_file_bytes = 4096,
                                               .max_line_bytes = 96,
                                               .max_depth = 4,
                                               .max_nodes = 24,
                                               .max_values = 48};

void require(bool condition) {
  if (!condition) std::abort();
}

void walk(const qv::Property_Tree& tree) {
  // Paths are rebuilt from the names, so every node must be found again by its path.
  host_string path;
  for (qv::Property_Tree::Index i = 1; i < tree.node_count(); ++i) {
    const auto& node = tree.node(i);
    path.clear();
    for (auto at = i; at != qv::Property_Tree::root; at = tree.node(at).parent) {
      path.insert(0, HT("\\") + tree.node(at).name);
    }
    const auto found = tree.find_node(path, HT("\\"));
    require(found && *found == i);
    const auto shown = tree.resolved(i);
    require(tree.node(shown).type != qv::Node_Type::link);
    require(node.type != qv::Node_Type::link || (node.children.empty() && node.properties.empty()));
    for (const auto& property : node.properties) {
      require(!property.values.empty());
      require(tree.find_property(path + HT("\\") + property.name, HT("\\")) == &property);
      (void)qv::split_compound_text(property.joined());
    }
  }
}

void check(std::string_view text, const qv::Property_File_Limits& limits) {
  const auto result = qv::parse_property_file(text, limits);
  if (const auto* error = std::get_if<qv::Parse_Error>(&result)) {
    require(error->line >= 1 && !error->what.empty());
    return;
  }
  const auto& tree = std::get<qv::Property_Tree>(result);
  walk(tree);
  const auto caps = qv::read_capability_description(tree);
  if (const auto* error = std::get_if<qv::Capability_Error>(&caps)) require(error->line >= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(text, qv::default_limits);
  check(text, tiny_limits);
  return 0;
}
