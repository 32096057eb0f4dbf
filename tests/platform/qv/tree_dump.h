// Renders a property tree as one canonical text, so a test can compare a whole tree at once:
// one line per node, "<path> <type>[ -> <target>]", then one line per property,
// "  <name> = <values>" with texts in quotes and numbers as written.
#pragma once

#include <string>
#include <string_view>

#include "platform/qv/property_tree.h"
#include "platform/release/host_text.h"

namespace qv_test {

std::string utf8(host_string_view text);
std::string dump(const qv::Property_Tree& tree);

}  // namespace qv_test
