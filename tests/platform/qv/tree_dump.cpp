#include "tests/platform/qv/tree_dump.h"

#include <utility>
#include <vector>
#include "platform/release/host_text.h"

namespace qv_test {

std::string utf8(host_string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string dump(const qv::Property_Tree& tree) {
  std::string out;
  std::vector<std::pair<qv::Property_Tree::Index, std::string>> stack;
  const auto& root = tree.node(qv::Property_Tree::root);
  for (auto it = root.children.rbegin(); it != root.children.rend(); ++it)
    stack.emplace_back(*it, "");
  while (!stack.empty()) {
    const auto [index, parent_path] = stack.back();
    stack.pop_back();
    const auto& node = tree.node(index);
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
