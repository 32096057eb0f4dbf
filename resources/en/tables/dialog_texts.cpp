// English texts of the custom properties dialogs' messages and run-time labels.
#include "tables/dialog_texts.h"
#include "platform/release/host_text.h"

namespace lindram::tables {

using enum Dialog_Text;

// Maps each Dialog_Text to its text. Adjacent HT literals concatenate into one string, so a
// message of several lines is still one row, broken by \n. extern is needed because a
// namespace-scope constexpr variable would otherwise have internal linkage and be invisible to
// other files.
extern constexpr Dialog_Texts dialog_texts{{
    {error_caption, HT("Custom Properties Error")},
    {definition_file_incorrect,
     HT("The contents of the definition file are incorrect.\nDefaults will be used.")},
    {per_paper_not_saved, HT("The paper settings could not be saved in the definition file.\n")
                              HT("The other settings were saved.")},
    {quality_fast, HT("Quality Selection: Fast")},
    {quality_high, HT("Quality Selection: High")},
    {export_not_committed,
     HT("You cannot export until the Custom Properties settings have been set.\n\n")
         HT("Push the OK button to close Custom Properties,\n")
             HT("then re-open Custom Properties to export.")},
    {export_folder_refused, HT("The selected folder cannot be used for export.")},
    {export_not_written, HT("The definition file could not be written to the selected folder.\n")
                             HT("Nothing was exported.")},
    {import_working_file, HT("You cannot import the selected file.")},
    {import_wrong_name, HT("You cannot import this kind of file.")},
    {import_unreadable, HT("The selected file cannot be read.")},
    {import_incorrect, HT("Contents of the selected file are incorrect.")},
    {import_not_written, HT("The imported settings could not be written to the definition file.\n")
                             HT("They are shown, and the OK button saves them.")},
}};
// The build fails unless dialog_texts_complete accepts this table, so an incomplete table is
// caught at compile time, not when a message box opens.
static_assert(dialog_texts_complete(dialog_texts));

}  // namespace lindram::tables
