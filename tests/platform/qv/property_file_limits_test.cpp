/*
 * Checks each bound in default_limits: a file built to hold exactly the limit must parse, and one
 * built with the limit plus one must fail on the predicted line. Each case pairs a builder taking
 * a count with a function mapping that count to the line of the error.
 */
#include "platform/qv/property_file_limits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "platform/qv/property_file_parser.h"
#include "tests/platform/qv/tree_dump.h"

namespace {

const std::string header = "QVPF 5\n";

std::string deep_path(std::size_t parts) {
  std::string path;
  // Each part adds one level, so deep_path(3) is \p\p\p.
  for (std::size_t i = 0; i < parts; ++i) path += "\\p";
  return path;
}

constexpr std::size_t values_per_line = 30'000;

std::string with_values(std::size_t count) {
  std::string text = header + "[\\a]\n";
  for (std::size_t done = 0, k = 0; done < count; ++k) {
    const std::size_t here = std::min(values_per_line, count - done);
    text += "v" + std::to_string(k) + " = 1";
    for (std::size_t i = 1; i < here; ++i) text += ",1";
    text += "\n";
    done += here;
  }
  return text;
}

std::string with_nodes(std::size_t count) {
  std::string text = header;
  // Node i sits on line i + 2, so the count-th node is on line count + 1.
  for (std::size_t i = 0; i < count; ++i) text += "[\\n" + std::to_string(i) + "]\n";
  return text;
}

// Lines of 1024 bytes up to exactly size bytes, ending in a line end.
std::string of_size(std::size_t size) {
  std::string text = header;
  while (text.size() < size) {
    // Each line is ';' plus filler with its last byte turned into '\n', at most 1024 bytes. The
    // last line is shortened so the text lands on size exactly, and a one-byte remainder becomes a
    // lone line end.
    const std::size_t line = std::min<std::size_t>(1024, size - text.size());
    text += ";" + std::string(line - 1, 'x');
    text.back() = '\n';
  }
  return text;
}

std::size_t lines_of(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

struct Limit_Case {
  const char* name;
  std::size_t limit;
  std::function<std::string(std::size_t)> make;  // a file holding that many of the bounded thing
  std::function<std::size_t(std::size_t)> failing_line;
};

TEST(PropertyFileLimits, AcceptsEachBoundAndRefusesOneBeyond) {
  const qv::Property_File_Limits& limits = qv::default_limits;
  // The line-length builder writes n bytes before the CR LF, so the line end is not counted toward
  // max_line_bytes. The ancestor case adds a ten-part path whose ten new nodes bring the total to
  // n, so at n + 1 it fails on that path's line.
  const Limit_Case cases[] = {
      {"line length", limits.max_line_bytes,
       [](std::size_t n) { return header + ";" + std::string(n - 1, 'x') + "\r\n"; },
       [](std::size_t) { return std::size_t{2}; }},
      {"node path depth", limits.max_depth,
       [](std::size_t n) { return header + "[" + deep_path(n) + "]\n"; },
       [](std::size_t) { return std::size_t{2}; }},
      {"link target depth", limits.max_depth,
       [](std::size_t n) {
         return header + "[\\l] -> " + deep_path(n) + "\n[" +
                deep_path(std::min<std::size_t>(n, 64)) + "]\n";
       },
       [](std::size_t) { return std::size_t{2}; }},
      {"nodes", limits.max_nodes, with_nodes, [](std::size_t n) { return n + 1; }},
      {"nodes created as ancestors", limits.max_nodes,
       [](std::size_t n) { return with_nodes(n - 10) + "[" + deep_path(10) + "]\n"; },
       [](std::size_t n) { return n - 10 + 2; }},
      {"values", limits.max_values, with_values,
       [](std::size_t n) { return 3 + (n - 1) / values_per_line; }},
      {"file size", limits.max_file_bytes, of_size,
       [](std::size_t n) { return lines_of(of_size(n)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto at_limit = qv::parse_property_file(c.make(c.limit));
    if (const auto* error = std::get_if<qv::Parse_Error>(&at_limit)) {
      FAIL() << "refused at the limit, line " << error->line << ": " << qv_test::utf8(error->what);
    }
    const auto beyond = qv::parse_property_file(c.make(c.limit + 1));
    const auto* error = std::get_if<qv::Parse_Error>(&beyond);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, c.failing_line(c.limit + 1)) << qv_test::utf8(error->what);
  }
}

}  // namespace
