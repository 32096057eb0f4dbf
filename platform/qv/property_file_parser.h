// Reads the text of a property file (docs/capability-file.md) into a Property_Tree.
// Any input gives either a tree or an error with its line: the parser never reads past the
// bytes given, recurses on nothing the file controls, and stays within the limits passed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "platform/qv/property_file_limits.h"
#include "platform/qv/property_tree.h"
#include "platform/release/host_text.h"

namespace qv {

struct Parse_Error {
  std::size_t line = 0;  // 1 for the header line
  host_string what;
};

using Parse_Result = std::variant<Property_Tree, Parse_Error>;

Parse_Result parse_property_file(std::string_view bytes,
                                 const Property_File_Limits& limits = default_limits);

}  // namespace qv
