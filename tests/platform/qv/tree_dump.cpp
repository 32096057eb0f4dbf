/*
 * Implements the text helpers. utf8 converts host text through wide text to UTF-8. dump walks the
 * tree depth-first from the root's children with an explicit stack, writing each node's full path
 * and type, then its properties, then its children.
 */
#include "tests/platform/qv/tree_dump.h"

#include <utility>
#include <vector>

#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/text_encoding.h"

namespace qv_test {

std::string utf8(host_string_view text) { return win::to_utf8(win::wide_text(text)); }

std::string dump(const qv::Property_Tree& tree) {
  std::string out;
  std::vector<std::pair<qv::Property_Tree::Index, std::string>> stack;
  const auto& root = tree.node(qv::Property_Tree::root);
  // Children are pushed in reverse so they pop, and print, in their stored order.
  for (auto it = root.children.rbegin(); it != root.children.rend(); ++it)
    stack.emplace_back(*it, "");
  while (!stack.empty()) {
    const auto [index, parent_path] = stack.back();
    stack.pop_back();
    const auto& node = tree.node(index);
    // The parent path travels with the index on the stack, so each path is built without links
    // back to parents.
    const std::string path = parent_path + "\\" + utf8(node.name);
    out += path + " " + std::to_string(static_cast<int>(node.type));
    if (node.type == qv::Node_Type::link) out += " -> " + utf8(node.link_target);
    out += "\n";
    for (const auto& property : node.properties) {
      out += "  " + utf8(property.name) + " =";
      for (const auto& value : property.values) {
        out += value.is_text ? " \"" + utf8(value.text) + "\"" : " " + utf8(value.text);
      }
      out += "\n";
    }
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
      stack.emplace_back(*it, path);
  }
  return out;
}

}  // namespace qv_test
