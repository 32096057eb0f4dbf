/*
 * Holds one parsed property file as a shared, immutable tree and answers path queries against it.
 * load replaces any earlier tree and throws on failure. Iterators share the tree, so they outlive
 * the object, and property_text underlies both size and copy queries, so both see the same text.
 */
#include "platform/qv/qv_object.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/corra/zr_host_messages.h"
#include "platform/qv/host_error.h"
#include "platform/qv/property_file_parser.h"
#include "platform/qv/utf16_size.h"
#include "platform/qv/windows_file.h"
#include "platform/release/host_text.h"

namespace {

constexpr const host_char* load_function = HT("QV_Object::load");

host_string number_text(int n) {
  const std::string digits = std::to_string(n);
  return {digits.begin(), digits.end()};
}

}  // namespace

QV_Object::QV_Object(ZR_Smart_Pointer<ZR_Error_Handler> handler) : m_handler(std::move(handler)) {}

QV_Object::~QV_Object() = default;

void QV_Object::load(const host_char* windows_path, int file_type, const host_char* separator) {
  // Dropped first so that any throw below leaves the object holding no file.
  m_tree.reset();
  m_file_name = windows_path != nullptr ? windows_path : HT("");
  // An empty separator is treated like a null one and becomes a backslash.
  m_separator = separator != nullptr && *separator != 0 ? separator : HT("\\");

  const auto limits = qv::default_limits;
  // Reads one byte past the limit, so a longer file reaches the parser with more than
  // max_file_bytes bytes instead of looking exactly full.
  auto bytes = qv::read_windows_file(m_file_name, limits.max_file_bytes + 1);
  if (!bytes) {
    qv::throw_host_error(corra::message::property_file_not_found, load_function,
                         m_file_name + HT(": cannot be opened or read"));
  }

  auto result = qv::parse_property_file(*bytes, limits);
  if (const auto* error = std::get_if<qv::Parse_Error>(&result)) {
    qv::throw_host_error(corra::message::malformed_property_file, load_function,
                         qv::file_line_detail(m_file_name, error->line, error->what));
  }
  auto& tree = std::get<qv::Property_Tree>(result);
  if (tree.file_type() != file_type) {
    qv::throw_host_error(corra::message::property_file_wrong_type, load_function,
                         qv::file_line_detail(m_file_name, 1,
                                              HT("file type ") + number_text(tree.file_type()) +
                                                  HT(", expected ") + number_text(file_type)));
  }
  // Made shared and const so that iterators handed out keep the tree alive and cannot alter it.
  m_tree = std::make_shared<const qv::Property_Tree>(std::move(tree));
}

QV_Iterator* QV_Object::newIterator(const host_char* path, int kind) {
  if (!m_tree || path == nullptr) return nullptr;
  const auto node = m_tree->find_node(path, m_separator);
  if (!node) return nullptr;
  // Returns null rather than throwing when allocation fails.
  return new (std::nothrow) QV_Iterator(
      m_tree, *node, kind == 1 ? QV_Iterator::Kind::children : QV_Iterator::Kind::properties);
}

std::optional<host_string> QV_Object::property_text(const host_char* path, int index) const {
  // Only -1, for the joined text, and indexes from 0 are accepted.
  if (!m_tree || path == nullptr || index < -1) return std::nullopt;
  const qv::Property* property = m_tree->find_property(path, m_separator);
  if (property == nullptr) return std::nullopt;
  if (index == -1) return property->joined();
  const auto at = static_cast<std::size_t>(index);
  if (at >= property->values.size()) return std::nullopt;
  return property->values[at].text;
}

int QV_Object::getPropertySize(const host_char* path, int index) {
  const auto text = property_text(path, index);
  if (!text) return 0;
  // Text too long to express as an int byte count reports 0, like a missing property.
  return qv::utf16_bytes_with_terminator(text->size()).value_or(0);
}

bool QV_Object::GetProperty(const host_char* path, host_char* buffer, int size, int index) {
  if (buffer == nullptr || size < 0) return false;
  // Capacity is counted in characters. For example, 10 bytes of 2-byte characters gives 5, which
  // is at most 4 characters plus the terminator.
  const std::size_t capacity = static_cast<std::size_t>(size) / sizeof(host_char);
  if (capacity == 0) return false;
  const auto text = property_text(path, index);
  // A missing property writes an empty string. Overlong text is cut to capacity - 1 characters,
  // still terminated, and the call returns false.
  const std::size_t length = text ? std::min(text->size(), capacity - 1) : 0;
  if (text) text->copy(buffer, length);
  buffer[length] = 0;
  return text && text->size() < capacity;
}
