// English texts of the custom properties dialogs' messages and run-time labels.
#include "tables/dialog_texts.h"

namespace lindram::tables {

using enum Dialog_Text;

extern constexpr Dialog_Texts dialog_texts{{
    {error_caption, u"Custom Properties Error"},
    {definition_file_incorrect,
     u"The contents of the definition file are incorrect.\nDefaults will be used."},
    {per_paper_not_saved,
     u"The paper settings could not be saved in the definition file.\n"
     u"The other settings were saved."},
    {quality_fast, u"Quality Selection: Fast"},
    {quality_high, u"Quality Selection: High"},
    {export_not_committed,
     u"You cannot export until the Custom Properties settings have been set.\n\n"
     u"Push the OK button to close Custom Properties,\n"
     u"then re-open Custom Properties to export."},
    {export_folder_refused, u"The selected folder cannot be used for export."},
    {export_not_written,
     u"The definition file could not be written to the selected folder.\n"
     u"Nothing was exported."},
    {import_working_file, u"You cannot import the selected file."},
    {import_wrong_name, u"You cannot import this kind of file."},
    {import_unreadable, u"The selected file cannot be read."},
    {import_incorrect, u"Contents of the selected file are incorrect."},
    {import_not_written,
     u"The imported settings could not be written to the definition file.\n"
     u"They are shown, and the OK button saves them."},
}};
static_assert(dialog_texts_complete(dialog_texts));

}  // namespace lindram::tables
