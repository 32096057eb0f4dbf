/*
 * Checks lookups in a parsed tree. find_property splits a path on a given separator, walks from
 * the root through nodes, follows links, and returns nullptr when any step fails. find_node does
 * the same for nodes, and resolved follows a link chain to its target.
 */
#include "platform/qv/property_tree.h"

#include <gtest/gtest.h>

#include <variant>

#include "platform/qv/property_file_parser.h"
#include "platform/release/host_text.h"
#include "tests/platform/qv/tree_dump.h"

namespace {

const char* const sample =
    "QVPF 5\n"
    "[\\dir\\printer]\n"
    "descriptor = \"Family|Model\"\n"
    "size = 210.0, 297, \"a, b\"\n"
    "[\\dir\\printer\\sub]\n"
    "x = 1\n"
    "[\\dir\\alias] -> \\dir\\printer\n"
    "[\\dir\\alias2] -> \\dir\\alias\n";

// The sample is known to parse, so the tree is taken straight from the result.
qv::Property_Tree sample_tree() {
  auto result = qv::parse_property_file(sample);
  return std::get<qv::Property_Tree>(std::move(result));
}

struct Lookup_Case {
  const host_char* path;
  const host_char* separator;
  const char* joined;  // nullptr: no such property
};

// The separator may be any text, even two characters, and names match case-sensitively. A path
// must start with the separator and have no empty part, and an empty separator finds nothing.
// \descriptor is not a root property. joined() lists values separated by ", ", with texts
// unquoted.
const Lookup_Case lookups[] = {
    {HT("\\dir\\printer\\descriptor"), HT("\\"), "Family|Model"},
    {HT("\\dir\\printer\\size"), HT("\\"), "210.0, 297, a, b"},
    {HT("\\dir\\printer\\sub\\x"), HT("\\"), "1"},
    {HT("/dir/printer/sub/x"), HT("/"), "1"},
    {HT("::dir::printer::size"), HT("::"), "210.0, 297, a, b"},
    {HT("\\dir\\alias\\descriptor"), HT("\\"), "Family|Model"},
    {HT("\\dir\\alias2\\sub\\x"), HT("\\"), "1"},
    {HT("\\dir\\printer\\missing"), HT("\\"), nullptr},
    {HT("\\dir\\printer\\DESCRIPTOR"), HT("\\"), nullptr},
    {HT("dir\\printer\\descriptor"), HT("\\"), nullptr},
    {HT("\\dir\\printer\\descriptor\\"), HT("\\"), nullptr},
    {HT("\\dir\\printer\\\\descriptor"), HT("\\"), nullptr},
    {HT("\\dir\\printer\\descriptor"), HT(""), nullptr},
    {HT("\\descriptor"), HT("\\"), nullptr},
    {HT(""), HT("\\"), nullptr},
};

TEST(PropertyTree, FindsPropertiesThroughPathsAndLinks) {
  const auto tree = sample_tree();
  for (const auto& c : lookups) {
    SCOPED_TRACE(qv_test::utf8(c.path) + " sep " + qv_test::utf8(c.separator));
    const auto* property = tree.find_property(c.path, c.separator);
    if (c.joined == nullptr) {
      EXPECT_EQ(property, nullptr);
    } else {
      ASSERT_NE(property, nullptr);
      EXPECT_EQ(qv_test::utf8(property->joined()), c.joined);
    }
  }
}

TEST(PropertyTree, FindsNodesAndTellsLinksFromTheirTargets) {
  const auto tree = sample_tree();
  EXPECT_EQ(tree.find_node(HT("\\"), HT("\\")), qv::Property_Tree::root);

  const auto printer = tree.find_node(HT("\\dir\\printer"), HT("\\"));
  const auto alias = tree.find_node(HT("\\dir\\alias2"), HT("\\"));
  ASSERT_TRUE(printer && alias);
  EXPECT_EQ(tree.node(*printer).type, qv::Node_Type::node);
  EXPECT_EQ(tree.node(*alias).type, qv::Node_Type::link);
  // alias2 links to alias, which links to printer, so resolving follows the whole chain.
  EXPECT_EQ(tree.resolved(*alias), *printer);
  EXPECT_EQ(tree.node(*printer).line, 2u);

  EXPECT_FALSE(tree.find_node(HT("\\dir\\nothing"), HT("\\")));
  EXPECT_FALSE(tree.find_node(HT("\\dir\\"), HT("\\")));
}

}  // namespace
