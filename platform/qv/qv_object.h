// The host's property-file object: loads one property file (docs/capability-file.md) and answers
// questions about its nodes and properties by path. Paths given to it use the separator passed
// to load; the file's own paths always use a backslash.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/corra/zr_error_handler.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/qv/property_tree.h"
#include "platform/qv/qv_api.h"
#include "platform/qv/qv_iterator.h"
#include "platform/release/host_text.h"

class QV_API QV_Object {
 public:
  explicit QV_Object(ZR_Smart_Pointer<ZR_Error_Handler> handler);
  virtual ~QV_Object();
  QV_Object(const QV_Object&) = delete;
  QV_Object& operator=(const QV_Object&) = delete;

  // Reads the file at a Windows path. A file that does not open or read, is malformed or
  // truncated, or whose header type is not file_type throws a ZR_Error as a pointer (take it
  // with ZR_Take_Exception) whose detail is "<file>(<line>): <what is wrong>"; the object then
  // holds no file. A null separator means "\".
  void load(const host_char* windows_path, int file_type, const host_char* separator);

  // Iterates the child nodes of the node at path (kind 1) or its properties (any other kind);
  // null when nothing is loaded or there is no such node. The caller deletes it.
  QV_Iterator* newIterator(const host_char* path, int kind);

  // Bytes of the property's text as UTF-16 with its terminator: index -1 for all its values
  // joined by ", ", an index from 0 for that value alone; 0 when there is no such property or
  // value.
  int getPropertySize(const host_char* path, int index);
  // Copies that text into buffer, never more than size bytes and always terminated when size
  // allows one character; false when there is no such property or value or it did not fit.
  bool GetProperty(const host_char* path, host_char* buffer, int size, int index);

  // For the host's own readers (the capability loader).
  const qv::Property_Tree* tree() const noexcept { return m_tree.get(); }
  const host_string& file_name() const noexcept { return m_file_name; }
  const host_string& separator() const noexcept { return m_separator; }

 private:
  std::optional<host_string> property_text(const host_char* path, int index) const;

  ZR_Smart_Pointer<ZR_Error_Handler> m_handler;
  std::shared_ptr<const qv::Property_Tree> m_tree;
  host_string m_file_name;
  host_string m_separator = HT("\\");
};
