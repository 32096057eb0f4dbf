/*
 * Looks up nodes and properties in the tree the parser builds, with a link standing in for its
 * target wherever children or properties are looked up.
 */
#include "platform/qv/property_tree.h"
#include "platform/release/host_text.h"

namespace qv {

// Values 1.50 and "a" give "1.50, a"; no values give an empty text.
host_string Property::joined() const {
  host_string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i != 0) out += HT(", ");
    out += values[i].text;
  }
  return out;
}

// Index 0 is the unnamed root, present in every tree; every other node follows it.
Property_Tree::Property_Tree() : nodes_(1) {}

std::optional<Property_Tree::Index> Property_Tree::child(Index parent,
                                                         host_string_view name) const {
  const auto& children = nodes_[parent].child_by_name;
  const auto found = children.find(name);
  if (found == children.end()) return std::nullopt;
  return found->second;
}

const Property* Property_Tree::property(Index node, host_string_view name) const {
  // A link shows its target's properties; one step suffices since targets are never links.
  const Node& owner = nodes_[resolved(node)];
  const auto found = owner.property_by_name.find(name);
  if (found == owner.property_by_name.end()) return nullptr;
  return &owner.properties[found->second];
}

Property_Tree::Index Property_Tree::resolved(Index index) const {
  const Node& n = nodes_[index];
  return n.type == Node_Type::link ? n.target : index;
}

std::optional<Property_Tree::Index> Property_Tree::find_node(host_string_view path,
                                                             host_string_view separator) const {
  if (separator.empty() || !path.starts_with(separator)) return std::nullopt;
  path.remove_prefix(separator.size());
  Index at = root;
  if (path.empty()) return at;
  for (;;) {
    const std::size_t end = path.find(separator);
    // Each step looks in the resolved node, so a link on the way leads into its target; the index
    // returned for the last part may be a link itself.
    const auto found = child(resolved(at), path.substr(0, end));
    if (!found) return std::nullopt;
    at = *found;
    if (end == host_string_view::npos) return at;
    path.remove_prefix(end + separator.size());
  }
}

const Property* Property_Tree::find_property(host_string_view path,
                                             host_string_view separator) const {
  if (separator.empty()) return nullptr;
  const std::size_t last = path.rfind(separator);
  if (last == host_string_view::npos) return nullptr;
  // A separator only at the front names a root property: \w gives the root and w, \a\w gives node
  // \a and w.
  const host_string_view node_path =
      last == 0 ? path.substr(0, separator.size()) : path.substr(0, last);
  const auto node = find_node(node_path, separator);
  if (!node) return nullptr;
  return property(*node, path.substr(last + separator.size()));
}

}  // namespace qv
