// The commands a person or a script gives `lindram configure`, one a line:
//
//   click <control>                 a button or check box
//   choose <control> <index>        an entry of a list by its index ...
//   choose <control> "<text>"       ... or by its text
//   type <control> "<text>"         replaces an edit's text, typed a character at a time
//   slide <control> <position>      drags a slider and lets it go
//   key <name> [<control>]          enter, escape, f1; left, right, up, down, pageup, pagedown,
//                                   home, end step a slider (the control, else the focus)
//   close                           the dialog's close box
//   show                            prints the dialog again
//   file "<path>"                   answers a file dialog with a Windows path
//   colour <index>                  answers the colour picker with an index (sent unchecked)
//   reopen                          opens the custom properties again once they have closed
//
// A file dialog or the colour picker is cancelled by close or key escape.
//
// Blank lines and lines beginning with # are ignored. Texts are double-quoted UTF-8 with \" and
// \\ as their only escapes. A line holds at most max_command_line_bytes bytes and no control
// character but the tab (and a carriage return at its end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lindram::host {

inline constexpr std::size_t max_command_line_bytes = 4096;

struct Configure_Command {
  enum class Kind : std::uint8_t {
    click,
    choose,
    type,
    slide,
    key,
    close,
    show,
    file,
    colour,
    reopen
  };
  enum class Key : std::uint8_t {
    enter,
    escape,
    f1,
    left,
    right,
    up,
    down,
    page_up,
    page_down,
    home,
    end
  };
  Kind kind = Kind::show;
  int control = 0;
  std::optional<int> index;  // choose by index, colour
  std::u16string text;       // choose by text, type, file
  int position = 0;          // slide
  Key key = Key::enter;
};

// What is wrong with a command line (without file or line: the caller adds them).
class Command_Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// nullopt for a blank or comment line.
std::optional<Configure_Command> parse_configure_command(std::string_view line);

// The line as it can be shown: as shown_text (host/shown_text.h) shows a word, controls and bytes
// that are no UTF-8 as \xNN, but for the tabs between its words, which are kept.
std::string printable_line(std::string_view line);

}  // namespace lindram::host
