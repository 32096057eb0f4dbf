// Export and Import: the working file copied into a folder the user picks under its fixed
// name, and a file of that name taken in its place. Both write the text in hand through
// ReplaceDefinitionFile, so that a stop or a full disk leaves the old file whole.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/c_file_dialog.h"
#include "platform/release/host_text.h"
#include "platform/win/drives.h"
#include "platform/win/host_text_calls.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/path_split.h"
#include "settings/definition_file.h"
#include "settings/definition_limits.h"
#include "settings/definition_text.h"
#include "settings/definition_text_reader.h"
#include "settings/dialog_control.h"
#include "settings/dialog_ids.h"
#include "settings/dlg_custom_settings.h"
#include "settings/paper_record_buffers.h"
#include "settings/settings_committed.h"
#include "settings/working_file.h"

namespace ids = lindram::settings::ids;
using lindram::tables::Dialog_Text;

namespace {

constexpr host_char kFilter[] = HT("Advanced Definitions (tarvo42R63R.px_)|*.px_||");
constexpr host_char kDefaultExtension[] = HT("px_");
constexpr char16_t kInitialFolder[] = u"c:\\";
// Paths longer than this do not fit the path buffers of the exchange.
constexpr std::size_t kMaxPath = 1023;
// The splitter's directory and file name parts, terminator included.
constexpr std::size_t kPartSize = 256;

// The drive and directory of a chosen path, ending with a separator; nullopt when the path
// does not split within the parts' sizes or names no absolute folder (a drive-relative or
// bare name would land in whatever folder is current).
std::optional<std::u16string> export_folder(const std::u16string& path) {
  if (path.size() > kMaxPath) return std::nullopt;
  std::array<WCHAR, 3> drive{};
  std::array<WCHAR, kPartSize> directory{};
  std::array<WCHAR, kPartSize> name{};
  std::array<WCHAR, kPartSize> extension{};
  if (_wsplitpath_s(path.c_str(), drive.data(), drive.size(), directory.data(), directory.size(),
                    name.data(), name.size(), extension.data(), extension.size()) != 0) {
    return std::nullopt;
  }
  const std::u16string_view folder(directory.data());
  if (drive[0] == u'\0' || folder.empty() || (folder[0] != u'\\' && folder[0] != u'/')) {
    return std::nullopt;
  }
  return std::u16string(drive.data()) + std::u16string(folder);
}

std::u16string_view file_name_of(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void CDlgCustomSettings::ShowError(Dialog_Text text) {
  ::MessageBox(GetSafeHwnd(), lindram::tables::dialog_text(text).data(),
               lindram::tables::dialog_text(Dialog_Text::error_caption).data(),
               MB_OK | MB_ICONERROR);
}

void CDlgCustomSettings::OnExport() {
  using namespace lindram::settings;
  if (SettingsCommitted() == 0) {
    ShowError(Dialog_Text::export_not_committed);
    return;
  }
  const host_string proposed_name = win::host_text(definition_file_name);
  CFileDialog dialog(FALSE, kDefaultExtension, proposed_name.c_str(),
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, this, 0, TRUE);
  dialog.m_ofn.lpstrInitialDir = kInitialFolder;
  dialog.m_ofn.lpstrTitle = u"Select Folder";
  if (dialog.DoModal() != IDOK) return;

  const std::optional<std::u16string> folder =
      export_folder(win::wide_text(dialog.GetPathName().str()));
  if (!folder || win::same_name_ignoring_case(*folder, WorkingFolder())) {
    ShowError(Dialog_Text::export_folder_refused);
    return;
  }
  // The name the user typed is not used: the file keeps the name an import looks for.
  const Definition_File_Text working = ReadDefinitionFileText(WorkingFilePath());
  if (working.status != Definition_File_Text::Status::read ||
      !ReplaceDefinitionFile(*folder + definition_file_name, working.text)) {
    ShowError(Dialog_Text::export_not_written);
  }
}

void CDlgCustomSettings::OnImport() {
  using namespace lindram::settings;
  CFileDialog dialog(TRUE, kDefaultExtension, HT("*.px_"), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     kFilter, this, 0, TRUE);
  dialog.m_ofn.lpstrInitialDir = kInitialFolder;
  dialog.m_ofn.lpstrTitle = u"Select Advanced Definitions File to Import";
  if (dialog.DoModal() != IDOK) return;

  const std::u16string path = win::wide_text(dialog.GetPathName().str());
  if (path.size() > kMaxPath) {
    ShowError(Dialog_Text::import_unreadable);
    return;
  }
  if (win::same_name_ignoring_case(path, WorkingFilePath())) {
    ShowError(Dialog_Text::import_working_file);
    return;
  }
  if (!win::same_name_ignoring_case(file_name_of(path), definition_file_name)) {
    ShowError(Dialog_Text::import_wrong_name);
    return;
  }
  const Definition_File_Text imported = ReadDefinitionFileText(path);
  using Status = Definition_File_Text::Status;
  if (imported.status == Status::not_opened || imported.status == Status::read_failed) {
    ShowError(Dialog_Text::import_unreadable);
    return;
  }
  if (imported.status == Status::too_large || CheckDefinitionText(imported.text) != 1) {
    ShowError(Dialog_Text::import_incorrect);
    return;
  }

  // The bytes just checked, not the file read again: it may have changed since.
  if (!ReplaceDefinitionFile(WorkingFilePath(), imported.text)) {
    ShowError(Dialog_Text::import_not_written);
  }
  SetDefinitionText(imported.text);
  ExtractAllPaperRecords(imported.text);

  lindram::tables::Per_Paper_Settings record = RecordOfDialog();
  LoadPaperRecord(PaperShown(), m_fResX, m_nCartrigeOpt, record, m_bColorMode);
  TakeRecord(record);
  // The list shows the monochrome gammas for a monochrome paper in monochrome mode.
  const bool mono = m_bColorMode == 0 && MonochromePaperFlag(PaperShown()) == 1;
  Dialog_Control<CComboBox>(*this, ids::gamma)->SetCurSel(mono ? m_nMonoGamma : m_nGamma);
  SetBidirectionalCheck();
}
