// The tree read from a property file: nodes (opened by "[path]" or created as ancestors), link
// nodes that stand for another node, and per node its properties in file order. Immutable once
// the parser has built it, so readers may share it freely.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/release/host_text.h"

namespace qv {

enum class Node_Type { node = 1, property = 2, link = 3 };

struct Value {
  bool is_text = false;
  host_string text;     // a text with its escapes resolved, or a number as written
  double number = 0.0;  // the number's value; 0 for a text
};

struct Property {
  host_string name;
  std::vector<Value> values;
  std::size_t line = 0;

  // The values joined by ", ", texts as they stand and numbers as written.
  host_string joined() const;
};

class Property_Tree {
 public:
  using Index = std::size_t;
  static constexpr Index root = 0;

  struct Node {
    host_string name;
    Node_Type type = Node_Type::node;
    std::size_t line =
        0;  // where it was opened, or where the line that created it as an ancestor is
    bool opened = false;
    Index parent = root;
    std::vector<Index> children;
    std::vector<Property> properties;
    host_string link_target;  // as written, for a link
    Index target = root;      // the node a link finally stands for (never a link)
    std::map<host_string, Index, std::less<>> child_by_name;
    std::map<host_string, std::size_t, std::less<>> property_by_name;
  };

  int file_type() const { return file_type_; }
  std::size_t node_count() const { return nodes_.size(); }
  const Node& node(Index index) const { return nodes_[index]; }

  std::optional<Index> child(Index parent, host_string_view name) const;
  const Property* property(Index node, host_string_view name) const;

  // Paths are absolute: the separator, then parts joined by the separator; the separator alone
  // is the root. A link met on the way, or at the end, stands for its target.
  std::optional<Index> find_node(host_string_view path, host_string_view separator) const;
  // The last part of the path names the property of the node the rest names.
  const Property* find_property(host_string_view path, host_string_view separator) const;

  // The node whose children and properties a node shows: a link's target, else the node itself.
  Index resolved(Index index) const;

 private:
  friend class Property_File_Parser;
  Property_Tree();

  int file_type_ = 0;
  std::vector<Node> nodes_;
};

}  // namespace qv
