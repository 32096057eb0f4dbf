// The advanced definitions text the custom properties dialog works on: read from the working
// file or made from the defaults when the dialog opens, made anew when OK rewrites the file.
// One per process.
#pragma once

#include <string_view>

namespace lindram::settings {

// The text held, up to its first zero byte.
std::string_view DefinitionText();

// Replaces the text held. A text of definition_text_size bytes or more does not fit with its
// terminator and is refused: false, and the text held is then empty, so that nothing of an
// earlier text is taken for the refused one.
bool SetDefinitionText(std::string_view text);

}  // namespace lindram::settings
