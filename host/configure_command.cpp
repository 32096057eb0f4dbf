/*
 * Parses one line of `lindram configure` input into a Configure_Command, and prepares a line for
 * echoing. parse_configure_command first refuses over-long lines and control characters. It then
 * walks the line with a Line cursor that reads blank-separated words, whole numbers and quoted
 * texts, and the first word decides which fields get filled. Each failure throws a Command_Error
 * that carries only the reason, so the caller can add the source and line. printable_line shows
 * the same line piece by piece through shown_text but keeps its tabs.
 */
#include "host/configure_command.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "host/shown_text.h"
#include "platform/win/text_encoding.h"

namespace lindram::host {
namespace {

using Kind = Configure_Command::Kind;
using Key = Configure_Command::Key;

// The length of the control character at `text`, 0 when there is none: C0 but the tab, DEL,
// and the C1 controls U+0080 to U+009F, two bytes in UTF-8.
std::size_t control_at(std::string_view text) {
  // Callers pass a non-empty view: the loop in parse_configure_command calls this only while `at`
  // is inside the text.
  const auto byte = static_cast<unsigned char>(text.front());
  if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return 1;
  // U+0080 to U+009F encode as 0xC2 followed by 0x80 to 0x9F. A 0xC2 at the very end of the text
  // is not counted as a control.
  if (byte == 0xC2 && text.size() > 1) {
    const auto next = static_cast<unsigned char>(text[1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

// parse_configure_command searches this table for the name after `key`. The same names are spelled
// out again in its error message, so the two must change together.
constexpr std::array<std::pair<std::string_view, Key>, 11> key_names{{
    {"enter", Key::enter},
    {"escape", Key::escape},
    {"f1", Key::f1},
    {"left", Key::left},
    {"right", Key::right},
    {"up", Key::up},
    {"down", Key::down},
    {"pageup", Key::page_up},
    {"pagedown", Key::page_down},
    {"home", Key::home},
    {"end", Key::end},
}};

// A cursor over the rest of one command line. Each read first skips leading spaces and tabs, then
// consumes what it returns, so words, numbers and texts are taken in the order the command expects
// them.
class Line {
 public:
  explicit Line(std::string_view text) : m_rest(text) {}

  bool at_end() {
    skip_blanks();
    return m_rest.empty();
  }

  std::string_view word() {
    skip_blanks();
    // With no blank left, find_first_of gives npos and substr takes the whole rest, so the last
    // word needs no terminator.
    const std::size_t end = m_rest.find_first_of(" \t");
    const std::string_view found = m_rest.substr(0, end);
    m_rest.remove_prefix(found.size());
    return found;
  }

  int number(std::string_view what) {
    const std::string_view text = word();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts an optional minus but no plus sign. "12x" stops at 'x' and fails the end
    // check, and a value beyond int's range gives result_out_of_range, so both are refused.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
      throw Command_Error(std::string(what) + " must be a whole number" +
                          (text.empty() ? std::string() : ", not \"" + shown_text(text) + "\""));
    }
    return value;
  }

  // Lets choose take a text or an index depending on whether the next non-blank character is a
  // quote; only blanks are consumed.
  bool quoted_next() {
    skip_blanks();
    return !m_rest.empty() && m_rest.front() == '"';
  }

  std::u16string quoted() {
    skip_blanks();
    if (m_rest.empty() || m_rest.front() != '"') throw Command_Error("a text must be in quotes");
    std::string text;
    std::size_t i = 1;
    for (;; ++i) {
      if (i >= m_rest.size()) throw Command_Error("the text has no closing quote");
      const char c = m_rest[i];
      if (c == '"') break;
      // An escape appends the escaped character, so "a\"b" yields a"b. Any other backslash, or a
      // backslash that ends the line, is refused.
      if (c == '\\') {
        if (i + 1 >= m_rest.size() || (m_rest[i + 1] != '"' && m_rest[i + 1] != '\\')) {
          throw Command_Error("in a text only \\\" and \\\\ are escapes");
        }
        ++i;
      }
      text += m_rest[i];
    }
    // Drops the text and its closing quote, so the cursor stands on whatever follows.
    m_rest.remove_prefix(i + 1);
    const std::u16string wide = win::to_utf16(text);
    // A text whose conversion back to UTF-8 differs from the input is refused as invalid UTF-8.
    if (win::to_utf8(wide) != text) throw Command_Error("the text is not valid UTF-8");
    return wide;
  }

 private:
  void skip_blanks() {
    while (!m_rest.empty() && (m_rest.front() == ' ' || m_rest.front() == '\t')) {
      m_rest.remove_prefix(1);
    }
  }

  std::string_view m_rest;
};

}  // namespace

// Splits at each tab and passes only the pieces between tabs to shown_text. For example,
// "click\t5" becomes shown_text("click"), a tab, then shown_text("5").
std::string printable_line(std::string_view line) {
  std::string shown;
  shown.reserve(line.size());
  for (std::size_t at = 0;;) {
    const std::size_t tab = line.find('\t', at);
    // When no tab is left, npos as the length takes the rest of the line.
    shown += shown_text(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
    if (tab == std::string_view::npos) return shown;
    shown += '\t';
    at = tab + 1;
  }
}

std::optional<Configure_Command> parse_configure_command(std::string_view text) {
  // The limit is checked before the carriage return is dropped, so that byte counts toward it.
  if (text.size() > max_command_line_bytes) {
    throw Command_Error("the line is longer than " + std::to_string(max_command_line_bytes) +
                        " bytes");
  }
  // Only one trailing carriage return is dropped, so lines that end in CRLF read the same as lines
  // that end in LF.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  // Controls would be typed into an edit as characters, and a zero byte would end the texts
  // that carry them.
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (const std::size_t control = control_at(text.substr(at)); control != 0) {
      throw Command_Error("control character " + shown_text(text.substr(at, control)) +
                          " at column " + std::to_string(at + 1) +
                          " (only tabs may stand between words)");
    }
  }
  Line line(text);
  if (line.at_end()) return std::nullopt;
  const std::string_view verb = line.word();
  // at_end left a non-blank character, so the word is non-empty and front() can be read. A verb
  // that starts with # turns the whole line into a comment.
  if (verb.front() == '#') return std::nullopt;

  Configure_Command command;
  if (verb == "click") {
    command.kind = Kind::click;
    command.control = line.number("the control");
  } else if (verb == "choose") {
    command.kind = Kind::choose;
    command.control = line.number("the control");
    if (line.quoted_next()) {
      command.text = line.quoted();
    } else {
      command.index = line.number("the entry");
    }
  } else if (verb == "type") {
    command.kind = Kind::type;
    command.control = line.number("the control");
    command.text = line.quoted();
  } else if (verb == "slide") {
    command.kind = Kind::slide;
    command.control = line.number("the control");
    command.position = line.number("the position");
  } else if (verb == "key") {
    command.kind = Kind::key;
    const std::string_view name = line.word();
    bool known = false;
    // Every entry is compared. The names are distinct, so at most one matches.
    for (const auto& [key_name, key] : key_names) {
      if (name == key_name) {
        command.key = key;
        known = true;
      }
    }
    if (!known) {
      throw Command_Error("unknown key \"" + shown_text(name) +
                          "\" (enter, escape, f1, left, right, up, down, pageup, pagedown, "
                          "home, end)");
    }
    // The control is optional; without it, control stays 0.
    if (!line.at_end()) command.control = line.number("the control");
  } else if (verb == "close") {
    command.kind = Kind::close;
  } else if (verb == "show") {
    command.kind = Kind::show;
  } else if (verb == "file") {
    command.kind = Kind::file;
    command.text = line.quoted();
  } else if (verb == "colour") {
    command.kind = Kind::colour;
    command.index = line.number("the colour index");
  } else if (verb == "reopen") {
    command.kind = Kind::reopen;
  } else {
    throw Command_Error("unknown command \"" + shown_text(verb) +
                        "\" (click, choose, type, slide, key, close, show, file, colour, reopen)");
  }
  // Every verb consumes exactly its own arguments, so anything left over, as in "close now", is an
  // error rather than being ignored.
  if (!line.at_end()) throw Command_Error("unexpected text after the command");
  return command;
}

}  // namespace lindram::host
