// Words from outside (file names, the words of a drawing, a script or a configuration) as the
// host's messages show them.
#pragma once

#include <string>
#include <string_view>

namespace lindram::host {

// `word` with every byte that is no printable text written as \xNN (two upper-case hex digits):
// the C0 controls (the tab among them), DEL, the C1 controls (U+0080 to U+009F, two bytes in
// UTF-8), and each byte of what is not well-formed UTF-8 (a stray continuation byte, a sequence
// cut short, an over-long form, a surrogate, a code point beyond U+10FFFF, a byte that never
// begins one). So a zero byte cannot cut a message short, a control cannot act on the terminal,
// and a name that is no UTF-8 shows as the bytes it is; all else is shown as it is.
std::string shown_text(std::string_view word);

}  // namespace lindram::host
