/*
 * Checks the property file parser on files it must accept, by comparing a dump of the tree, and on
 * files it must refuse, by the line the error names. It also parses every prefix of a sample. The
 * first line must be the QVPF magic with a type number. Node headers [\path] follow, optionally
 * with -> and a link target, and name = value lines belong to the last node. Values are
 * comma-separated quoted texts or plain decimal numbers, and the input must be valid UTF-8.
 */
#include "platform/qv/property_file_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/release/host_text.h"
#include "tests/platform/qv/tree_dump.h"
#include "tests/support/release_rules.h"

namespace {

using qv_test::dump;
using qv_test::utf8;

struct Good_Case {
  const char* name;
  std::string text;
  // dump() prints each node's path with a type number: 1 for nodes, or 3 for links followed by ->
  // and the target. Properties are indented beneath, with texts quoted and numbers as written.
  std::string tree;  // dump() of the expected tree
  // Where host texts are in code page 1252, which lacks some characters: empty when the same.
  std::string tree_in_code_page = {};
};

// A byte order mark, CR LF, blank lines, leading blanks and comments are skipped. Missing
// ancestors are created where a header first needs them, so \r\z comes before \r\a. An ancestor
// may later be opened once by its own header, and links may precede their targets and chain.
const Good_Case good_cases[] = {
    {"header only", "QVPF 5\n", ""},
    {"header without line end", "QVPF 12", ""},
    {"byte order mark, CR LF, blanks and comments",
     "\xEF\xBB\xBFQVPF 5\r\n\r\n  ; comment\r\n\t[\\a]  \r\n  x = 1\r\n", "\\a 1\n  x = 1\n"},
    {"ancestors are created, children keep file order",
     "QVPF 5\n[\\r\\z\\deep]\n[\\r\\a]\n[\\r\\m]\n",
     "\\r 1\n\\r\\z 1\n\\r\\z\\deep 1\n\\r\\a 1\n\\r\\m 1\n"},
    {"an ancestor may be opened later, once", "QVPF 5\n[\\a\\b]\n[\\a]\nk = \"v\"\n",
     "\\a 1\n  k = \"v\"\n\\a\\b 1\n"},
    {"values: texts with escapes, numbers as written",
     "QVPF 5\n[\\n]\nt = \"q\\\"b\\\\n\\nt\\t|\"\nn = -1.50, 007, 0\nmix=\"a\" ,2,\"\"\n",
     "\\n 1\n  t = \"q\"b\\n\nt\t|\"\n  n = -1.50 007 0\n  mix = \"a\" 2 \"\"\n"},
    {"trailing comments after nodes, values and links",
     "QVPF 5\n[\\a] ; node\nx = 1 ; one\ny = \"a;b\";two\n[\\l] -> \\a ; link\n",
     "\\a 1\n  x = 1\n  y = \"a;b\"\n\\l 3 -> \\a\n"},
    {"names with inner blanks, punctuation and non-ASCII",
     "QVPF 5\n[\\A4 (210 x 297 mm)\\caf\xC3\xA9 \xF0\x9D\x84\x9E]\nmax, min-x = \"\xE2\x82\xAC\"\n",
     "\\A4 (210 x 297 mm) 1\n\\A4 (210 x 297 mm)\\caf\xC3\xA9 \xF0\x9D\x84\x9E 1\n"
     "  max, min-x = \"\xE2\x82\xAC\"\n",
     "\\A4 (210 x 297 mm) 1\n\\A4 (210 x 297 mm)\\caf\xC3\xA9 ? 1\n"
     "  max, min-x = \"\xE2\x82\xAC\"\n"},
    {"a raw tab inside a text", "QVPF 5\n[\\a]\nx = \"1\t2\"\n", "\\a 1\n  x = \"1\t2\"\n"},
    {"links, chains and a link declared before its target",
     "QVPF 5\n[\\l1] -> \\l2\n[\\l2] -> \\n\\m\n[\\n\\m]\n",
     "\\l1 3 -> \\l2\n\\l2 3 -> \\n\\m\n\\n 1\n\\n\\m 1\n"},
    {"the last line may end in a lone CR", "QVPF 5\n[\\a]\r", "\\a 1\n"},
};

TEST(PropertyFileParser, ReadsGoodFiles) {
  for (const auto& c : good_cases) {
    SCOPED_TRACE(c.name);
    const auto result = qv::parse_property_file(c.text);
    if (const auto* error = std::get_if<qv::Parse_Error>(&result)) {
      FAIL() << "line " << error->line << ": " << utf8(error->what);
    }
    // Under code-page texts the expected dump switches to tree_in_code_page where one is given. In
    // the names case, the four-byte character becomes '?' while the shorter sequences survive.
    const bool code_page = lindram::test::release_rules().code_page_texts;
    EXPECT_EQ(dump(std::get<qv::Property_Tree>(result)),
              code_page && !c.tree_in_code_page.empty() ? c.tree_in_code_page : c.tree);
  }
}

TEST(PropertyFileParser, KeepsTheHeaderTypeAndNumbers) {
  // The header type 42 is kept as the tree's file type, numbers are stored as doubles, and each
  // property records its file line, here 3.
  const auto result = qv::parse_property_file("QVPF 42\n[\\a]\nx = -12.25, 3\n");
  const auto& tree = std::get<qv::Property_Tree>(result);
  EXPECT_EQ(tree.file_type(), 42);
  const auto* x = tree.find_property(HT("\\a\\x"), HT("\\"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->values[0].number, -12.25);
  EXPECT_EQ(x->values[1].number, 3.0);
  EXPECT_EQ(x->line, 3u);
}

struct Bad_Case {
  const char* name;
  std::string text;
  std::size_t line;
};

const Bad_Case bad_cases[] = {
    {"empty file", "", 1},
    {"no header", "[\\a]\n", 1},
    {"header after a blank line", "\nQVPF 5\n", 1},
    {"header without type", "QVPF\n", 1},
    {"header type not a number", "QVPF five\n", 1},
    {"header type glued to the magic", "QVPF5\n", 1},
    {"path without leading backslash", "QVPF 5\n[a]\n", 2},
    {"missing ']'", "QVPF 5\n[\\a\n", 2},
    {"root alone is no node", "QVPF 5\n[\\]\n", 2},
    {"empty part", "QVPF 5\n[\\a\\\\b]\n", 2},
    {"trailing separator", "QVPF 5\n[\\a\\]\n", 2},
    {"part with a leading blank", "QVPF 5\n[\\ a]\n", 2},
    {"part with a trailing blank", "QVPF 5\n[\\a ]\n", 2},
    {"part with a quote", "QVPF 5\n[\\a\"b]\n", 2},
    {"text after ']'", "QVPF 5\n[\\a] x\n", 2},
    {"node opened twice", "QVPF 5\n[\\a]\n[\\b]\n[\\a]\n", 4},
    {"link opened again as a node", "QVPF 5\n[\\a]\n[\\l] -> \\a\n[\\l]\n", 4},
    {"link over a node that has children", "QVPF 5\n[\\a\\b]\n[\\a] -> \\a\\b\n", 3},
    {"child below a link", "QVPF 5\n[\\a]\n[\\l] -> \\a\n[\\l\\x]\n", 4},
    {"link without target", "QVPF 5\n[\\l] ->\n", 2},
    {"link to a malformed path", "QVPF 5\n[\\l] -> a\n", 2},
    {"link to a missing node", "QVPF 5\n[\\a]\n[\\l] -> \\b\n", 3},
    {"link target through a link", "QVPF 5\n[\\a\\b]\n[\\l] -> \\a\n[\\m] -> \\l\\b\n", 4},
    {"link to itself", "QVPF 5\n[\\l] -> \\l\n", 2},
    {"links in a circle", "QVPF 5\n[\\a]\n[\\l1] -> \\l2\n[\\l2] -> \\l1\n", 3},
    {"property outside a node", "QVPF 5\nx = 1\n", 2},
    {"property in a link", "QVPF 5\n[\\a]\n[\\l] -> \\a\nx = 1\n", 4},
    {"property given twice", "QVPF 5\n[\\a]\nx = 1\ny = 2\nx = 3\n", 5},
    {"neither node nor property", "QVPF 5\n[\\a]\njunk\n", 3},
    {"malformed property name", "QVPF 5\n[\\a]\na]b = 1\n", 3},
    {"empty property name", "QVPF 5\n[\\a]\n = 1\n", 3},
    {"no value", "QVPF 5\n[\\a]\nx =\n", 3},
    {"only a comment as value", "QVPF 5\n[\\a]\nx = ; none\n", 3},
    {"trailing comma", "QVPF 5\n[\\a]\nx = 1,\n", 3},
    {"two values without comma", "QVPF 5\n[\\a]\nx = 1 2\n", 3},
    {"bare word", "QVPF 5\n[\\a]\nx = abc\n", 3},
    {"minus alone", "QVPF 5\n[\\a]\nx = -\n", 3},
    {"fraction without digits", "QVPF 5\n[\\a]\nx = 1.\n", 3},
    {"two fractions", "QVPF 5\n[\\a]\nx = 1.2.3\n", 3},
    {"exponent", "QVPF 5\n[\\a]\nx = 1e5\n", 3},
    {"number beyond double", "QVPF 5\n[\\a]\nx = 1" + std::string(400, '0') + "\n", 3},
    {"text without closing quote", "QVPF 5\n[\\a]\nx = \"abc\n", 3},
    {"text ending in a backslash", "QVPF 5\n[\\a]\nx = \"abc\\\n", 3},
    {"unknown escape", "QVPF 5\n[\\a]\nx = \"a\\qb\"\n", 3},
    {"control character in a text", "QVPF 5\n[\\a]\nx = \"a\x01\"\n", 3},
    {"lone CR inside a line", "QVPF 5\n[\\a]\rx = 1\n", 2},
    {"C1 control character", "QVPF 5\n[\\a\xC2\x85]\n", 2},
    {"overlong UTF-8", "QVPF 5\n[\\a\xC0\x80]\n", 2},
    {"overlong three-byte UTF-8", "QVPF 5\n[\\a\xE0\x80\xAF]\n", 2},
    {"encoded surrogate", "QVPF 5\n[\\a\xED\xA0\x80]\n", 2},
    {"code point beyond U+10FFFF", "QVPF 5\n[\\a\xF4\x90\x80\x80]\n", 2},
    {"stray continuation byte", "QVPF 5\n[\\a]\nx = \"\x80\"\n", 3},
    {"truncated sequence", "QVPF 5\n[\\a\xE2\x82]\n", 2},
    {"invalid lead byte", "QVPF 5\n[\\a\xFF]\n", 2},
};

TEST(PropertyFileParser, RefusesMalformedFilesNamingTheLine) {
  for (const auto& c : bad_cases) {
    SCOPED_TRACE(c.name);
    const auto result = qv::parse_property_file(c.text);
    const auto* error = std::get_if<qv::Parse_Error>(&result);
    // The streamed dump is only evaluated when the assertion fails, that is when a tree came back
    // instead of an error.
    ASSERT_NE(error, nullptr) << "read as:\n" << dump(std::get<qv::Property_Tree>(result));
    EXPECT_EQ(error->line, c.line) << utf8(error->what);
    EXPECT_FALSE(error->what.empty());
  }
}

// Every prefix of a well-formed file is either a tree or an error on a line the prefix has.
TEST(PropertyFileParser, TruncatedFilesNeverFail) {
  // Holds a byte order mark, CR LF, a comment, escaped quotes, a negative number, a trailing
  // comment, multi-byte characters and a link declared after its target, so the prefixes cut
  // inside each of these.
  const std::string sample =
      "\xEF\xBB\xBFQVPF 5\r\n"
      "; sample\n"
      "[\\DPIA_directory\\TARVO_VK42R63R]\n"
      "descriptor = \"TARVO VK42R63R Series|TARVO \\\"VK42\\\"\"\n"
      "size = 210.0, -297.5 ; mm\n"
      "[\\DPIA_directory\\TARVO_VK42R63R\\media_sources\\P0\\A4 \xE2\x82\xAC]\n"
      "caption = \"caf\xC3\xA9 \xF0\x9D\x84\x9E\"\n"
      "[\\DPIA_directory\\Elsewhere] -> \\DPIA_directory\\TARVO_VK42R63R\n";
  std::size_t trees = 0;
  for (std::size_t length = 0; length <= sample.size(); ++length) {
    const std::string prefix = sample.substr(0, length);
    SCOPED_TRACE(prefix);
    const auto result = qv::parse_property_file(prefix);
    if (const auto* error = std::get_if<qv::Parse_Error>(&result)) {
      const auto lines =
          1 + static_cast<std::size_t>(std::count(prefix.begin(), prefix.end(), '\n'));
      EXPECT_GE(error->line, 1u);
      EXPECT_LE(error->line, lines);
    } else {
      ++trees;
    }
  }
  // At least two prefixes must parse, such as the header alone without its line end and the whole
  // sample.
  EXPECT_GT(trees, 1u);
  EXPECT_TRUE(std::holds_alternative<qv::Property_Tree>(qv::parse_property_file(sample)));
}

}  // namespace
