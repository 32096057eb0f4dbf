// Walks the child nodes or the properties of one node of a loaded property file. It shares the
// file's tree, so it stays valid after the QV_Object that made it is gone; the caller deletes it.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/corra/zr_string.h"
#include "platform/qv/property_tree.h"
#include "platform/qv/qv_api.h"

class QV_API QV_Iterator {
 public:
  enum class Kind { children, properties };

  QV_Iterator(std::shared_ptr<const qv::Property_Tree> tree, qv::Property_Tree::Index node,
              Kind kind);
  virtual ~QV_Iterator();
  QV_Iterator(const QV_Iterator&) = delete;
  QV_Iterator& operator=(const QV_Iterator&) = delete;

  // Steps to the next child node or property and gives its name; false at the end.
  bool nextNode(ZR_String& name);
  // The type of what the iterator stands on (qv::Node_Type as a number); 0 before the first
  // step and after the end.
  int NodeType() const;

 private:
  std::size_t count() const;

  std::shared_ptr<const qv::Property_Tree> m_tree;
  qv::Property_Tree::Index m_node;
  Kind m_kind;
  std::size_t m_next = 0;
  bool m_on_item = false;
};
