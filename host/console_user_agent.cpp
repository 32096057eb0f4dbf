/*
 * Acts as the user of the plotter configuration dialogs, driven by a stream of commands:
 * interactive when the source name is empty, a script otherwise. next_command reads and parses
 * lines, reports bad ones through complain and keeps reading. Each callback the dialog code makes
 * prints what is on screen, then takes commands until one answers it, ignoring show and refusing
 * commands that do not fit. End of input ends whatever is open. m_shown avoids printing the same
 * dialog twice, and m_failed_at records the first script line that drew a complaint.
 */
#include "host/console_user_agent.h"

#include <cstdint>
#include <cstdio>
#include <istream>
#include <ostream>
#include <string>

#include "host/held_signals.h"
#include "platform/win/dialog_input.h"
#include "platform/win/gdi.h"
#include "platform/win/message_box.h"
#include "platform/win/messages.h"
#include "platform/win/text_encoding.h"

namespace lindram::host {
namespace {

using Key = Configure_Command::Key;

// Maps each Key to its Windows virtual key code. The return after the switch serves only values
// outside the enumerators.
UINT virtual_key(Key key) {
  switch (key) {
    case Key::enter: return VK_RETURN;
    case Key::escape: return VK_ESCAPE;
    case Key::f1: return VK_F1;
    case Key::left: return VK_LEFT;
    case Key::right: return VK_RIGHT;
    case Key::up: return VK_UP;
    case Key::down: return VK_DOWN;
    case Key::page_up: return VK_PRIOR;
    case Key::page_down: return VK_NEXT;
    case Key::home: return VK_HOME;
    case Key::end: return VK_END;
  }
  return VK_RETURN;
}

std::string utf8(std::u16string_view text) { return win::to_utf8(text); }

// A colour as people write it: #RRGGBB.
std::string hex_colour(COLORREF colour) {
  // Eight bytes hold '#', six hex digits and the terminating zero. COLORREF keeps red in its low
  // byte, so 0x0000FF prints as #FF0000.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
  return text;
}

// The swatch an owner-drawn entry drew: its first filled square that is not the whole entry.
std::string swatch_of(const std::vector<win::GdiRecord>& drawing) {
  // The last text record's rectangle stands for the whole entry, and a fill of exactly that
  // rectangle is skipped.
  RECT whole{};
  for (const auto& record : drawing) {
    if (record.op == win::GdiRecord::Op::text) whole = record.rect;
  }
  for (const auto& record : drawing) {
    if (record.op == win::GdiRecord::Op::fill_rect && !(record.rect == whole)) {
      // The mask keeps the three colour bytes and drops the top byte.
      return " swatch " + hex_colour(record.colour & 0xFFFFFFu);
    }
  }
  return {};
}

std::string button_name(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "?";
  }
}

enum class Line_Read : std::uint8_t { line, too_long, end };

// The next line without its line feed, at most max_command_line_bytes of it kept: the rest of a
// longer line is read and dropped, so that a line without end takes no more memory.
Line_Read read_line(std::istream& in, std::string& line) {
  line.clear();
  // Reads the stream buffer one byte at a time, so bytes past the limit are discarded instead of
  // stored.
  std::streambuf& source = *in.rdbuf();
  bool too_long = false;
  for (;;) {
    const int c = source.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A final line with no line feed is still returned; only end of input with nothing read
      // gives end. A carriage return stays in the line for the parser to drop.
      if (line.empty() && !too_long) return Line_Read::end;
      break;
    }
    if (c == '\n') break;
    if (line.size() < max_command_line_bytes) {
      line += static_cast<char>(c);
    } else {
      // Reading continues up to the line feed, so the next call starts on the next line.
      too_long = true;
    }
  }
  return too_long ? Line_Read::too_long : Line_Read::line;
}

}  // namespace

win::DialogInput dialog_input_of(const Configure_Command& command) {
  using Kind = Configure_Command::Kind;
  switch (command.kind) {
    case Kind::click: return win::DialogInput::click(command.control);
    case Kind::choose:
      return command.index ? win::DialogInput::choose(command.control, *command.index)
                           : win::DialogInput::choose(command.control, command.text);
    case Kind::type: return win::DialogInput::type(command.control, command.text);
    case Kind::slide: return win::DialogInput::slide(command.control, command.position);
    case Kind::key: return win::DialogInput::press(virtual_key(command.key), command.control);
    case Kind::close:
    case Kind::show:
    case Kind::file:
    case Kind::colour:
    case Kind::reopen: break;
  }
  // close and the kinds that are not dialog input end here. next_input handles show, file, colour
  // and reopen before calling this, so from there only close arrives.
  return win::DialogInput::close();
}

Console_User_Agent::Console_User_Agent(std::istream& commands, std::string source,
                                       std::ostream& out)
    : m_commands(commands), m_source(std::move(source)), m_out(out) {}

void Console_User_Agent::complain(const std::string& why) {
  // Interactive complaints need no position. In a script each one gets the source and line, and
  // m_failed_at keeps the first such line.
  if (m_source.empty()) {
    m_out << "! " << why << '\n';
  } else {
    m_out << "! " << m_source << ':' << m_line << ": " << why << '\n';
    if (m_failed_at == 0) m_failed_at = m_line;
  }
}

std::optional<Configure_Command> Console_User_Agent::next_command() {
  // Waiting for the user, nothing is half-done: a signal to stop may end the run here.
  const Signals_Let_Through waiting;
  std::string line;
  for (;;) {
    // The prompt is only for interactive use. A script echoes each line instead, so the output
    // pairs each command with its result.
    if (m_source.empty()) m_out << "> " << std::flush;
    const Line_Read read = read_line(m_commands, line);
    if (read == Line_Read::end) return std::nullopt;
    ++m_line;
    if (read == Line_Read::too_long) {
      // The kept first max_command_line_bytes bytes are echoed with "..." to show that the rest
      // was dropped.
      if (!m_source.empty()) m_out << "> " << printable_line(line) << "...\n";
      complain("the line is longer than " + std::to_string(max_command_line_bytes) + " bytes");
      continue;
    }
    if (!m_source.empty()) m_out << "> " << printable_line(line) << '\n';
    try {
      // Blank and comment lines give nullopt, and the loop reads on; after a parse error is
      // reported, it reads on as well.
      if (auto command = parse_configure_command(line)) return command;
    } catch (const Command_Error& error) {
      complain(error.what());
    }
  }
}

void Console_User_Agent::show(HWND window) {
  const win::WindowView view = win::view_window(window);
  m_out << "== " << utf8(view.title) << (view.enabled ? "" : " (disabled)") << '\n';
  for (const win::ControlView& control : view.controls) {
    // Hidden controls are left out. Check boxes, sliders and limited edits add their state, and
    // list entries follow indented, with '*' marking the selected index.
    if (!control.visible) continue;
    m_out << "  " << control.id << ' ' << utf8(control.kind);
    if (!control.text.empty()) m_out << " \"" << utf8(control.text) << '"';
    if (control.kind == u"check box") m_out << (control.checked == BST_CHECKED ? " [x]" : " [ ]");
    if (control.kind == u"slider") {
      m_out << " at " << control.position << " (" << control.minimum << " to " << control.maximum
            << ')';
    }
    if (control.kind == u"edit" && control.limit > 0) m_out << " (at most " << control.limit << ')';
    if (!control.enabled) m_out << " (disabled)";
    if (control.focused) m_out << " (focus)";
    m_out << '\n';
    for (std::size_t i = 0; i < control.items.size(); ++i) {
      m_out << "      " << (static_cast<int>(i) == control.selection ? '*' : ' ') << i << ' '
            << utf8(control.items[i]);
      // item_drawings may be shorter than items; entries without a drawing get no swatch.
      if (i < control.item_drawings.size()) m_out << swatch_of(control.item_drawings[i]);
      m_out << '\n';
    }
  }
  // Remembered so that next_input prints a dialog only when it differs from the one last shown.
  m_shown = window;
}

std::optional<win::DialogInput> Console_User_Agent::next_input(HWND dialog) {
  if (dialog != m_shown) show(dialog);
  for (;;) {
    const auto command = next_command();
    if (!command) {
      m_out << "(no more commands: the dialog is cancelled)\n";
      return std::nullopt;
    }
    using Kind = Configure_Command::Kind;
    if (command->kind == Kind::show) {
      show(dialog);
      continue;
    }
    // These commands answer only a file dialog, the colour picker or closed custom properties, so
    // they are refused while this dialog waits.
    if (command->kind == Kind::file || command->kind == Kind::colour ||
        command->kind == Kind::reopen) {
      complain("no file dialog or colour picker is open, and the dialog is still open");
      continue;
    }
    return dialog_input_of(*command);
  }
}

// Refusals go through complain, so in a script they set m_failed_at just as parse errors do.
void Console_User_Agent::input_refused(HWND, const win::DialogInput&, win::InputResult why) {
  complain(std::string("refused: ") + win::describe(why));
}

void Console_User_Agent::help_requested(std::u16string_view file, std::u16string_view topic) {
  m_out << "help: " << utf8(file) << ", topic " << utf8(topic) << '\n';
}

bool Console_User_Agent::cancels(const Configure_Command& command) {
  using Kind = Configure_Command::Kind;
  return command.kind == Kind::close || (command.kind == Kind::key && command.key == Key::escape);
}

std::optional<std::u16string> Console_User_Agent::choose_file(
    const win::FileDialogRequest& request) {
  m_out << "== " << (request.save ? "save" : "open") << " file dialog \"" << utf8(request.title)
        << "\"\n  folder " << utf8(request.initial_folder) << ", name " << utf8(request.file_name)
        << ", types " << utf8(request.filter) << '\n';
  for (;;) {
    const auto command = next_command();
    if (!command) return std::nullopt;
    // The path is returned as typed, with no check against the request's filter or folder.
    if (command->kind == Configure_Command::Kind::file) return command->text;
    if (cancels(*command)) return std::nullopt;
    // show is accepted but prints nothing more here.
    if (command->kind == Configure_Command::Kind::show) continue;
    complain("a file dialog takes: file \"<path>\", close, key escape");
  }
}

std::optional<int> Console_User_Agent::pick_colour(int current_index, bool context_has_palette) {
  m_out << "== colour picker\n  current index " << current_index
        << (context_has_palette ? ", with the driver's palette" : ", without a palette") << '\n';
  for (;;) {
    const auto command = next_command();
    if (!command) return std::nullopt;
    // parse_configure_command always sets index for colour, so this returns a value; the index is
    // not checked against any palette.
    if (command->kind == Configure_Command::Kind::colour) return command->index;
    if (cancels(*command)) return std::nullopt;
    if (command->kind == Configure_Command::Kind::show) continue;
    complain("the colour picker takes: colour <index>, close, key escape");
  }
}

bool Console_User_Agent::reopen_requested() {
  if (m_source.empty()) {
    m_out << "(the custom properties are closed: reopen opens them again, end of input ends)\n";
  }
  for (;;) {
    const auto command = next_command();
    // End of input means the custom properties are not opened again.
    if (!command) return false;
    if (command->kind == Configure_Command::Kind::reopen) return true;
    if (command->kind == Configure_Command::Kind::show) continue;
    complain("the custom properties are closed: \"reopen\" opens them again");
  }
}

int Console_User_Agent::message_box(HWND, std::u16string_view text, std::u16string_view caption,
                                    UINT type) {
  const win::MessageBoxButtons buttons = win::message_box_buttons(type);
  m_out << "== message box \"" << utf8(caption) << "\"\n  " << utf8(text) << "\n  buttons:";
  for (int i = 0; i < buttons.count; ++i) {
    m_out << ' ' << buttons.ids[i] << ' ' << button_name(buttons.ids[i]);
  }
  m_out << '\n';
  const auto has = [&](int id) {
    for (int i = 0; i < buttons.count; ++i) {
      if (buttons.ids[i] == id) return true;
    }
    return false;
  };
  // Escape and the close box give Cancel where there is one, else the only button.
  const int dismissed = has(IDCANCEL) ? IDCANCEL : buttons.count == 1 ? buttons.ids[0] : 0;
  for (;;) {
    const auto command = next_command();
    using Kind = Configure_Command::Kind;
    // An OK-only box has dismissed set to IDOK. A Yes/No box has 0, so there close and escape are
    // refused, and end of input takes win::default_button instead.
    if (!command) return dismissed != 0 ? dismissed : win::default_button(type);
    // A click must name one of the box's own button ids; any other id falls through to the
    // complaint.
    if (command->kind == Kind::click && has(command->control)) return command->control;
    if (command->kind == Kind::key && command->key == Key::enter) return win::default_button(type);
    if ((command->kind == Kind::close ||
         (command->kind == Kind::key && command->key == Key::escape)) &&
        dismissed != 0) {
      return dismissed;
    }
    if (command->kind == Kind::show) continue;
    complain("a message box takes \"click <button>\", \"key enter\", \"key escape\" or \"close\"");
  }
}

}  // namespace lindram::host
