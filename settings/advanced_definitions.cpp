#include "settings/advanced_definitions.h"

#include <string>

#include "platform/win/file_api.h"
#include "platform/win/host_text_calls.h"
#include "platform/win/last_error.h"
#include "platform/win/message_box.h"
#include "settings/definition_file.h"
#include "settings/definition_text.h"
#include "settings/definition_text_builder.h"
#include "settings/definition_text_reader.h"
#include "settings/paper_record_buffers.h"
#include "settings/working_file.h"
#include "tables/dialog_texts.h"

namespace lindram::settings {
namespace {

using tables::Dialog_Text;

void show_invalid_file_message(HWND owner) {
  MessageBox(owner, tables::dialog_text(Dialog_Text::definition_file_incorrect).data(),
             tables::dialog_text(Dialog_Text::error_caption).data(), MB_OK | MB_ICONERROR);
}

bool absent(const Definition_File_Text& read) {
  return read.status == Definition_File_Text::Status::not_opened &&
         (read.error == ERROR_FILE_NOT_FOUND || read.error == ERROR_PATH_NOT_FOUND);
}

// Whatever lies at the working file's path moves aside; false when it must stay.
bool keep_aside(const std::u16string& path) {
  const std::u16string backup = path + definition_backup_suffix;
  return MoveFileExW(path.c_str(), backup.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

Working_File_Outcome use_defaults(Working_File_Outcome outcome) {
  SetDefinitionText(MakeDefaultDefinitionText());
  ExtractAllPaperRecords(DefinitionText());
  return outcome;
}

}  // namespace

Working_File_Outcome LoadAdvancedDefinitionsFrom(std::optional<std::u16string_view> folder,
                                                 HWND owner) {
  // Without a folder the name alone would be a file in the current folder: none is used.
  if (!folder || folder->empty() || !SetWorkingFolder(*folder)) {
    ClearWorkingFolder();
    return use_defaults(Working_File_Outcome::defaults_in_memory);
  }
  const std::u16string path = WorkingFilePath();
  const Definition_File_Text read = ReadDefinitionFileText(path);
  using Status = Definition_File_Text::Status;
  if (read.status == Status::read && SetDefinitionText(read.text) &&
      CheckDefinitionText(DefinitionText()) == 1) {
    ExtractAllPaperRecords(DefinitionText());
    return Working_File_Outcome::read;
  }
  if (read.status != Status::not_opened) show_invalid_file_message(owner);

  Working_File_Outcome outcome = Working_File_Outcome::created;
  if (!absent(read)) {
    if (!keep_aside(path)) {
      // The file stays as it is, and OK must not replace it either.
      ClearWorkingFolder();
      return use_defaults(Working_File_Outcome::defaults_in_memory);
    }
    outcome = Working_File_Outcome::kept_aside;
  }
  use_defaults(outcome);
  // A failure to write is not reported: the next opening tries again.
  ReplaceDefinitionFile(path, DefinitionText());
  return outcome;
}

bool RewriteWorkingFile() {
  const std::string text = MakeRewrittenDefinitionText();
  SetDefinitionText(text);
  return !WorkingFilePath().empty() && ReplaceDefinitionFile(WorkingFilePath(), text);
}

}  // namespace lindram::settings
