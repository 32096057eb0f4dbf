// Texts the custom properties dialogs show beyond their templates and string table: message
// boxes and the texts the dialogs set at run time. Each language build supplies them from
// resources/<lang>/tables/dialog_texts.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "platform/release/host_text.h"

namespace lindram::tables {

enum class Dialog_Text : std::uint16_t {
  error_caption,              // caption of every message box of the dialogs
  definition_file_incorrect,  // the working file was invalid when the dialog opened
  per_paper_not_saved,        // OK could not rewrite the working file
  quality_fast,               // label 1031 at 360 dpi
  quality_high,               // label 1031 at every other resolution
  export_not_committed,       // Export before OK has written what the dialog shows
  export_folder_refused,      // Export into the working folder, or a path that does not split
  export_not_written,         // Export could not write the copy
  import_working_file,        // Import of the working file itself
  import_wrong_name,          // Import of a file of another name
  import_unreadable,          // Import of a file that does not open or read
  import_incorrect,           // Import of an invalid or oversized text
  import_not_written,         // Import could not replace the working file
  count
};

struct Dialog_Text_Entry {
  Dialog_Text id;
  host_string_view text;
};
using Dialog_Texts = std::array<Dialog_Text_Entry, static_cast<std::size_t>(Dialog_Text::count)>;

constexpr bool dialog_texts_complete(const Dialog_Texts& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (static_cast<std::size_t>(texts[i].id) != i || texts[i].text.empty()) return false;
  }
  return true;
}

extern const Dialog_Texts dialog_texts;

// Every view points into a zero-terminated literal.
inline host_string_view dialog_text(Dialog_Text id) {
  return dialog_texts[static_cast<std::size_t>(id)].text;
}

}  // namespace lindram::tables
