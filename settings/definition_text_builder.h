// The two advanced definitions texts the driver writes, both in the one canonical layout of
// 102 lines: "<tarvo>", the "dpi360" section with papers 01 to 16, the "dpi720" section with the
// same papers, "</tarvo>"; each paper as its opening tag, its record line and its closing tag.
#pragma once

#include <string>

namespace lindram::settings {

// Every record from the per-paper defaults (papers 01 to 10 the colour mk rows, 11 to 16 the
// monochrome mk rows, at each resolution).
std::string MakeDefaultDefinitionText();

// Every record from its paper record buffer, parsed and formatted again, so that whatever
// whitespace, other text, signs or leading zeros a buffer held, the text is canonical. A buffer
// that does not hold a complete record gives the paper's defaults for the values it lacks.
std::string MakeRewrittenDefinitionText();

}  // namespace lindram::settings
