/*
 * Steps through either the children or the properties of one node, chosen at construction, in
 * their stored order. nextNode moves forward, and NodeType then describes the item just stepped
 * to.
 */
#include "platform/qv/qv_iterator.h"

#include <utility>

QV_Iterator::QV_Iterator(std::shared_ptr<const qv::Property_Tree> tree,
                         qv::Property_Tree::Index node, Kind kind)
    : m_tree(std::move(tree)), m_node(m_tree->resolved(node)), m_kind(kind) {}

QV_Iterator::~QV_Iterator() = default;

std::size_t QV_Iterator::count() const {
  const auto& node = m_tree->node(m_node);
  return m_kind == Kind::children ? node.children.size() : node.properties.size();
}

// m_next is the item the next call returns, and m_on_item records whether the last call found one.
bool QV_Iterator::nextNode(ZR_String& name) {
  m_on_item = m_next < count();
  if (!m_on_item) return false;
  const auto& node = m_tree->node(m_node);
  name = m_kind == Kind::children ? ZR_String(m_tree->node(node.children[m_next]).name)
                                  : ZR_String(node.properties[m_next].name);
  ++m_next;
  return true;
}

int QV_Iterator::NodeType() const {
  if (!m_on_item) return 0;
  if (m_kind == Kind::properties) return static_cast<int>(qv::Node_Type::property);
  const auto& node = m_tree->node(m_node);
  // nextNode has already advanced m_next, so the current child is at m_next - 1.
  return static_cast<int>(m_tree->node(node.children[m_next - 1]).type);
}
