/*
 * Turns the bytes of a property file into a Property_Tree in two passes. run reads line by line,
 * checking size, UTF-8 and control characters before narrowing each line to host text, and hands
 * the first line to the header reader and every later one to the node or property reader. Node
 * lines open or create nodes, and the last one opened receives the property lines that follow it.
 * Links are only recorded while reading, because a target may appear further down; resolve_links
 * settles them afterwards without recursion. Every failure is a message paired with the line being
 * read, or with the link's own line.
 */
#include "platform/qv/property_file_parser.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/text_encoding.h"

namespace qv {

namespace {

// Separator of node paths and link targets: \a\b names child b of the top-level node a.
constexpr host_string_view separator = HT("\\");
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Widens ASCII text char by char; used here for decimal numbers in messages.
host_string ascii(std::string_view text) { return {text.begin(), text.end()}; }

host_string number_text(std::size_t n) { return ascii(std::to_string(n)); }

bool is_blank(host_char c) { return c == HT(' ') || c == HT('\t'); }

// Control characters; in the 8-bit texts of host generation 8, bytes 0x80 to 0x9F are code page
// 1252 characters, not controls.
bool is_control(host_char c) {
  // Compared unsigned so 8-bit codes from 0x80 upward are not negative.
  const auto code = static_cast<std::make_unsigned_t<host_char>>(c);
  if constexpr (lindram::release::host_text_8bit) return code < 0x20 || code == 0x7F;
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Control characters of the file itself, before any narrowing to the host text: the same in
// every release.
bool is_file_control(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool is_digit(host_char c) { return c >= HT('0') && c <= HT('9'); }

host_string_view trimmed(host_string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

host_string_view trimmed_left(host_string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  return text;
}

bool is_comment_or_end(host_string_view rest) {
  rest = trimmed_left(rest);
  return rest.empty() || rest.front() == HT(';');
}

// A node or property name: non-empty, no outer spaces, and none of the characters that delimit
// paths, values and comments; tabs and other controls are refused too.
bool is_valid_part(host_string_view part) {
  if (part.empty() || part.front() == HT(' ') || part.back() == HT(' ')) return false;
  return std::none_of(part.begin(), part.end(), [](host_char c) {
    return is_control(c) || c == HT('\\') || c == HT('[') || c == HT(']') || c == HT('=') ||
           c == HT('"') || c == HT(';');
  });
}

// A separator, then parts separated by it; nothing when a part breaks the rules.
std::optional<std::vector<host_string_view>> split_path(host_string_view path) {
  // \a\b gives a and b; a lone, doubled or trailing separator makes an empty part and so nothing,
  // as does a path not starting with the separator.
  if (!path.starts_with(separator)) return std::nullopt;
  path.remove_prefix(separator.size());
  std::vector<host_string_view> parts;
  for (;;) {
    const std::size_t end = path.find(separator);
    const host_string_view part = path.substr(0, end);
    if (!is_valid_part(part)) return std::nullopt;
    parts.push_back(part);
    if (end == host_string_view::npos) return parts;
    path.remove_prefix(end + separator.size());
  }
}

// A message without a line; run attaches the line through error().
struct Failure {
  host_string what;
};

}  // namespace

class Property_File_Parser {
 public:
  // Keeps only a view of the bytes and a reference to the limits, so both must outlive run.
  Property_File_Parser(std::string_view bytes, const Property_File_Limits& limits)
      : bytes_(bytes), limits_(limits) {}

  Parse_Result run() {
    // Refused before any decoding; the line reported holds the first byte past the cap, counted as
    // the newlines in the allowed head plus one.
    if (bytes_.size() > limits_.max_file_bytes) {
      const auto head = bytes_.substr(0, limits_.max_file_bytes);
      return Parse_Error{
          1 + static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n')),
          HT("file larger than ") + number_text(limits_.max_file_bytes) + HT(" bytes")};
    }
    // Stripped after the size check, so the mark counts toward the size but never reaches the
    // header check.
    if (bytes_.starts_with(byte_order_mark)) bytes_.remove_prefix(byte_order_mark.size());
    std::size_t start = 0;
    bool header_seen = false;
    // The header condition makes even an empty file run once and fail as a missing header; a final
    // '\n' ends the loop without an extra empty line.
    while (start < bytes_.size() || !header_seen) {
      ++line_;
      std::size_t end = bytes_.find('\n', start);
      // next skips the '\n'; without one the line runs to the end of the bytes and next ends the
      // loop.
      const std::size_t next = end == std::string_view::npos ? bytes_.size() : end + 1;
      if (end == std::string_view::npos) end = bytes_.size();
      std::string_view raw = bytes_.substr(start, end - start);
      // CRLF files read like LF files, and the length cap is applied without the '\r'.
      if (raw.ends_with('\r')) raw.remove_suffix(1);
      start = next;
      if (raw.size() > limits_.max_line_bytes) {
        return error(HT("line longer than ") + number_text(limits_.max_line_bytes) + HT(" bytes"));
      }
      const auto decoded = win::decode_utf8(raw, win::Utf8_Errors::refuse);
      if (!decoded) return error(HT("invalid UTF-8"));
      // Tab is the only control allowed; checked on the decoded text, where U+0080 to U+009F are
      // controls in every release, unlike the host text of generation 8.
      if (std::any_of(decoded->begin(), decoded->end(),
                      [](char16_t c) { return c != u'\t' && is_file_control(c); })) {
        return error(HT("control character"));
      }
      // Host texts are 8-bit in host generation 8: what code page 1252 lacks becomes '?' there.
      const host_string line = win::host_text(*decoded);
      // Blanks around a line carry no meaning, so indentation is free.
      const host_string_view text = trimmed(line);
      if (auto failure = header_seen ? parse_line(text) : parse_header(text)) {
        return error(std::move(failure->what));
      }
      // Reached only when the line was accepted, so only the first line is ever read as a header.
      header_seen = true;
    }
    // Run only after the last line, since a link may name a node opened further down; its errors
    // carry the link's line.
    if (auto failure = resolve_links())
      return Parse_Error{failure->first, std::move(failure->second)};
    return std::move(tree_);
  }

 private:
  using Index = Property_Tree::Index;
  using Node = Property_Tree::Node;

  // Pins a failure to the line being read, right for every check made while reading lines.
  Parse_Error error(host_string what) const { return Parse_Error{line_, std::move(what)}; }

  std::optional<Failure> parse_header(host_string_view text) {
    constexpr host_string_view magic = HT("QVPF");
    if (!text.starts_with(magic)) return Failure{HT("missing header 'QVPF <type>'")};
    host_string_view rest = text.substr(magic.size());
    const host_string_view digits = trimmed_left(rest);
    // "QVPF" needs at least one blank before its digits, so "QVPF7" is refused, and nothing may
    // follow them; at most nine digits keep the value below 10^9, so the loop below cannot
    // overflow an int. "QVPF 12" gives type 12.
    if (digits.size() == rest.size() || digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), is_digit)) {
      return Failure{HT("header type must be a number: 'QVPF <type>'")};
    }
    int type = 0;
    for (const host_char c : digits) type = type * 10 + (c - HT('0'));
    tree_.file_type_ = type;
    return std::nullopt;
  }

  std::optional<Failure> parse_line(host_string_view text) {
    // Blank and ';' lines are skipped; '[' starts a node line, anything else must be a property.
    if (text.empty() || text.front() == HT(';')) return std::nullopt;
    if (text.front() == HT('[')) return parse_node_line(text.substr(1));
    return parse_property_line(text);
  }

  std::optional<Failure> checked_parts(host_string_view path,
                                       std::vector<host_string_view>& parts) const {
    auto split = split_path(path);
    if (!split) return Failure{HT("malformed path '") + host_string(path) + HT("'")};
    if (split->size() > limits_.max_depth) {
      return Failure{HT("path deeper than ") + number_text(limits_.max_depth) + HT(" parts")};
    }
    parts = std::move(*split);
    return std::nullopt;
  }

  std::optional<Failure> parse_node_line(host_string_view text) {
    // The first ']' ends the path; parts may not hold ']', so a later one is rejected as stray
    // text.
    const std::size_t close = text.find(HT(']'));
    if (close == host_string_view::npos) return Failure{HT("missing ']'")};
    const host_string_view path = text.substr(0, close);
    std::vector<host_string_view> parts;
    if (auto failure = checked_parts(path, parts)) return failure;

    host_string_view rest = trimmed_left(text.substr(close + 1));
    std::optional<host_string_view> target;
    if (rest.starts_with(HT("->"))) {
      rest = trimmed_left(rest.substr(2));
      // The target runs up to a ';' comment; only its form is checked here, and it is looked up in
      // resolve_links once every node exists.
      target = trimmed(rest.substr(0, rest.find(HT(';'))));
      std::vector<host_string_view> target_parts;
      if (auto failure = checked_parts(*target, target_parts)) return failure;
    } else if (!is_comment_or_end(rest)) {
      return Failure{HT("unexpected text after ']'")};
    }

    Index at = Property_Tree::root;
    // Every part but the last is an ancestor, created when missing; passing through a link is
    // refused. [\a\b\c] creates a and b if needed, then opens c.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      auto next = child_or_new(at, parts[i]);
      if (!next) return Failure{HT("more than ") + number_text(limits_.max_nodes) + HT(" nodes")};
      at = *next;
      if (tree_.nodes_[at].type == Node_Type::link) {
        return Failure{HT("'") + host_string(parts[i]) +
                       HT("' is a link node and holds no children")};
      }
    }
    const auto opened = child_or_new(at, parts.back());
    if (!opened) return Failure{HT("more than ") + number_text(limits_.max_nodes) + HT(" nodes")};
    Node& node = tree_.nodes_[*opened];
    // A node created as an ancestor may still be opened once; a second opening is refused, quoting
    // the first line.
    if (node.opened) {
      return Failure{HT("node '") + host_string(path) + HT("' opened twice (first on line ") +
                     number_text(node.line) + HT(")")};
    }
    // A node that already has children from earlier deeper node lines cannot become a link.
    if (target && !node.children.empty()) {
      return Failure{HT("link node '") + host_string(path) + HT("' already has children")};
    }
    node.opened = true;
    // Replaces the ancestor-creation line, so later messages quote where the node was opened.
    node.line = line_;
    if (target) {
      node.type = Node_Type::link;
      node.link_target = *target;
    }
    // Property lines from here on fill this node until the next node line.
    open_node_ = *opened;
    return std::nullopt;
  }

  // The child of that name, created when missing; nothing when the node limit is reached.
  std::optional<Index> child_or_new(Index parent, host_string_view name) {
    if (auto found = tree_.child(parent, name)) return found;
    // Index 0 is the root and is not counted, so at most max_nodes nodes exist besides it; found
    // children never count.
    if (tree_.nodes_.size() - 1 >= limits_.max_nodes) return std::nullopt;
    const Index index = tree_.nodes_.size();
    Node node;
    node.name = name;
    node.line = line_;
    node.parent = parent;
    tree_.nodes_.push_back(std::move(node));
    // Taken after push_back, which may reallocate nodes_ and would leave an earlier reference
    // dangling.
    Node& owner = tree_.nodes_[parent];
    owner.children.push_back(index);
    // Keyed by an owned copy, since name views the current line, which is gone after this line is
    // read.
    owner.child_by_name.emplace(host_string(name), index);
    return index;
  }

  std::optional<Failure> parse_property_line(host_string_view text) {
    const std::size_t equals = text.find(HT('='));
    if (equals == host_string_view::npos) return Failure{HT("expected '[path]' or 'name = value'")};
    // The first '=' splits name from values; names cannot hold '=', so a later one is accepted
    // only inside a quoted text.
    const host_string_view name = trimmed(text.substr(0, equals));
    if (!is_valid_part(name))
      return Failure{HT("malformed property name '") + host_string(name) + HT("'")};
    // Properties need a node opened above them; a link node takes none since it only stands for
    // its target.
    if (!open_node_) return Failure{HT("property '") + host_string(name) + HT("' outside a node")};
    if (tree_.nodes_[*open_node_].type == Node_Type::link) {
      return Failure{HT("property '") + host_string(name) + HT("' in a link node")};
    }

    Property property;
    property.name = name;
    property.line = line_;
    host_string_view rest = text.substr(equals + 1);
    // One or more comma-separated values, then an optional ';' comment: w = 1, -2.5, "a" gives
    // three values, while a trailing comma fails on the missing value.
    for (;;) {
      rest = trimmed_left(rest);
      // Checked before each value and counted across the whole file.
      if (value_count_ >= limits_.max_values) {
        return Failure{HT("more than ") + number_text(limits_.max_values) + HT(" values")};
      }
      Value value;
      if (auto failure = parse_value(rest, value)) return failure;
      property.values.push_back(std::move(value));
      ++value_count_;
      rest = trimmed_left(rest);
      if (is_comment_or_end(rest)) break;
      if (rest.front() != HT(','))
        return Failure{HT("expected ',' or the end of the line after a value")};
      rest.remove_prefix(1);
    }

    Node& node = tree_.nodes_[*open_node_];
    const auto [where, inserted] =
        node.property_by_name.emplace(property.name, node.properties.size());
    if (!inserted) {
      return Failure{HT("property '") + property.name + HT("' given twice (first on line ") +
                     number_text(node.properties[where->second].line) + HT(")")};
    }
    node.properties.push_back(std::move(property));
    return std::nullopt;
  }

  // Reads one value from the front of rest and leaves rest after it.
  static std::optional<Failure> parse_value(host_string_view& rest, Value& value) {
    if (rest.empty() || rest.front() == HT(';')) return Failure{HT("value expected")};
    if (rest.front() == HT('"')) return parse_text(rest, value);
    // A number is an optional '-', digits, then optionally '.' and digits: "-3" and "2.50" pass,
    // "+1", ".5" and "1." fail, and "1e3" fails after "1" at the missing ','.
    std::size_t length = rest.front() == HT('-') ? 1 : 0;
    const std::size_t digits_start = length;
    while (length < rest.size() && is_digit(rest[length])) ++length;
    if (length == digits_start) return Failure{HT("value expected: a text in quotes or a number")};
    if (length < rest.size() && rest[length] == HT('.')) {
      const std::size_t fraction_start = ++length;
      while (length < rest.size() && is_digit(rest[length])) ++length;
      if (length == fraction_start) return Failure{HT("digits expected after '.'")};
    }
    value.is_text = false;
    value.text = rest.substr(0, length);
    // Digits, '-' and '.' are ASCII, so narrowing each character is exact; from_chars fails for a
    // value too large for a double, such as 400 digits.
    const std::string narrow(value.text.begin(), value.text.end());
    const auto [end, status] =
        std::from_chars(narrow.data(), narrow.data() + narrow.size(), value.number);
    if (status != std::errc{} || end != narrow.data() + narrow.size()) {
      return Failure{HT("number out of range")};
    }
    rest.remove_prefix(length);
    return std::nullopt;
  }

  static std::optional<Failure> parse_text(host_string_view& rest, Value& value) {
    value.is_text = true;
    // Starts past the opening quote and copies until an unescaped quote; a backslash takes one of
    // four escapes, so "a\"b" gives a"b. rest is only this line, so a text cannot span lines.
    std::size_t i = 1;
    for (;;) {
      if (i >= rest.size()) return Failure{HT("text without its closing quote")};
      const host_char c = rest[i++];
      if (c == HT('"')) break;
      if (c != HT('\\')) {
        value.text.push_back(c);
        continue;
      }
      if (i >= rest.size()) return Failure{HT("text without its closing quote")};
      switch (rest[i++]) {
        case HT('"'): value.text.push_back(HT('"')); break;
        case HT('\\'): value.text.push_back(HT('\\')); break;
        case HT('n'): value.text.push_back(HT('\n')); break;
        case HT('t'): value.text.push_back(HT('\t')); break;
        default: return Failure{HT("unknown escape in text (only \\\", \\\\, \\n and \\t)")};
      }
    }
    // rest now starts just past the closing quote.
    rest.remove_prefix(i);
    return std::nullopt;
  }

  // Settles what every link stands for. A target is named by the path of real nodes; it may be
  // a link itself, and every chain of links must end on a node.
  std::optional<std::pair<std::size_t, host_string>> resolve_links() {
    auto& nodes = tree_.nodes_;
    // First pass: the node each target path names directly, possibly a link; the walk steps only
    // through real nodes, so a path passing through a link is not found.
    std::vector<Index> direct(nodes.size(), Property_Tree::root);
    for (Index i = 1; i < nodes.size(); ++i) {
      if (nodes[i].type != Node_Type::link) continue;
      const auto parts = split_path(nodes[i].link_target);  // checked when the line was read
      Index at = Property_Tree::root;
      bool found = true;
      for (const auto part : *parts) {
        const auto next = nodes[at].type == Node_Type::link ? std::nullopt : tree_.child(at, part);
        if (!next) {
          found = false;
          break;
        }
        at = *next;
      }
      if (!found) {
        // The error is placed on the link's own line.
        return std::pair{nodes[i].line,
                         HT("link target '") + nodes[i].link_target + HT("' does not exist")};
      }
      direct[i] = at;
    }

    // Second pass: walking marks links on the current chain, so meeting one again means a circle;
    // done links already hold their final node.
    enum class State : unsigned char { open, walking, done };
    std::vector<State> state(nodes.size(), State::open);
    std::vector<Index> chain;
    for (Index i = 1; i < nodes.size(); ++i) {
      if (nodes[i].type != Node_Type::link || state[i] == State::done) continue;
      chain.clear();
      Index at = i;
      // With a -> b and b -> real node c, a and b are walked, c is reached and both get target c;
      // with a -> b and b -> a, a is met again while walking.
      while (nodes[at].type == Node_Type::link && state[at] == State::open) {
        state[at] = State::walking;
        chain.push_back(at);
        at = direct[at];
      }
      if (nodes[at].type == Node_Type::link && state[at] == State::walking) {
        return std::pair{nodes[i].line,
                         HT("link to '") + nodes[i].link_target + HT("' leads round in a circle")};
      }
      // Ending on a done link reuses its target, which is never a link, so every link on the chain
      // stands for a real node.
      const Index end = nodes[at].type == Node_Type::link ? nodes[at].target : at;
      for (const Index link : chain) {
        nodes[link].target = end;
        state[link] = State::done;
      }
    }
    return std::nullopt;
  }

  std::string_view bytes_;
  const Property_File_Limits& limits_;
  Property_Tree tree_;
  // The 1-based number of the line being read; 0 before the first.
  std::size_t line_ = 0;
  std::size_t value_count_ = 0;
  // The node property lines go to; empty until the first node line, so earlier properties are
  // refused.
  std::optional<Index> open_node_;
};

// The parser lives only for this call, so the bytes and limits it refers to outlive it.
Parse_Result parse_property_file(std::string_view bytes, const Property_File_Limits& limits) {
  return Property_File_Parser(bytes, limits).run();
}

}  // namespace qv
