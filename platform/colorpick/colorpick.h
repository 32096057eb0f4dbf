// The colour picker library, color.dll: what the driver finds in it by name.
//
// InitColorDLL may be called any number of times. DoColorDialog asks the user agent for a
// colour index (win::UserAgent::pick_colour, told the current index and whether the context
// has a palette selected) and returns the answer as it is, unchecked; a cancel returns the
// current index.
#pragma once

class CDC;

using InitColorDLLFunction = int (*)();
using DoColorDialogFunction = int (*)(CDC* dc, int current_index, int colour_count, int reserved1,
                                      int reserved2);

inline constexpr const char* kInitColorDLLName = "InitColorDLL";
inline constexpr const char* kDoColorDialogName = "DoColorDialog";
