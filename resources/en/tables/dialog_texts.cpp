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
}};
static_assert(dialog_texts_complete(dialog_texts));

}  // namespace lindram::tables
