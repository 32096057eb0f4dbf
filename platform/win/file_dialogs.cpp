/*
 * Runs the open and save file dialogs by asking the user agent for a path and checking it.
 * run_file_dialog builds a request from the caller's OPENFILENAMEW and then loops. Each pass
 * completes the answer to a full path, adds the default extension and shows the must-exist or
 * overwrite message box, asking again when the answer is refused. An accepted path and its offsets
 * are copied back. dialog_error is per thread, cleared at each call and read by
 * CommDlgExtendedError.
 */
#include "platform/win/file_dialogs.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/win/drives.h"
#include "platform/win/message_box.h"
#include "platform/win/user_agent.h"

namespace {

thread_local DWORD dialog_error = 0;

// Joins the zero-separated filter pieces with a bar, and the empty piece ends the list. Example:
// Text, NUL, *.txt, NUL, NUL becomes Text|*.txt.
std::u16string filter_text(const WCHAR* filter) {
  std::u16string text;
  if (filter == nullptr) return text;
  for (const WCHAR* part = filter; *part != u'\0';) {
    const std::u16string_view piece(part);
    if (!text.empty()) text += u'|';
    text += piece;
    part += piece.size() + 1;
  }
  return text;
}

bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }

std::u16string full_path(std::u16string path, const WCHAR* initial_folder) {
  // A path is absolute when it has a drive letter and colon or a leading separator. Anything else
  // is joined to the initial folder, else to the current directory in Windows form. Example: a.txt
  // with initial folder C:\docs gives C:\docs\a.txt.
  const bool absolute =
      (path.size() >= 2 && path[1] == u':') || (!path.empty() && is_separator(path[0]));
  if (!absolute) {
    std::u16string folder = initial_folder != nullptr && initial_folder[0] != u'\0'
                                ? std::u16string(initial_folder)
                                : win::to_windows_path(std::filesystem::current_path());
    if (!is_separator(folder.back())) folder += u'\\';
    path = folder + path;
  }
  return path;
}

std::size_t name_offset(std::u16string_view path) {
  // Example: C:\docs\a.txt gives 8, the start of a.txt.
  const std::size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string_view::npos ? 0 : slash + 1;
}

bool file_exists(std::u16string_view path) {
  const std::optional<std::string> linux_path = win::to_linux_path(path);
  struct stat status {};
  return linux_path && ::stat(linux_path->c_str(), &status) == 0;
}

BOOL run_file_dialog(OPENFILENAMEW* dialog, bool save) {
  // Cleared first so a cancel leaves 0, which tells it apart from an error.
  dialog_error = 0;
  if (dialog == nullptr || dialog->lStructSize != sizeof(OPENFILENAMEW)) {
    dialog_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  win::FileDialogRequest request{
      save,
      dialog->hwndOwner,
      dialog->lpstrTitle != nullptr ? dialog->lpstrTitle : (save ? u"Save As" : u"Open"),
      dialog->lpstrInitialDir != nullptr ? dialog->lpstrInitialDir : u"",
      dialog->lpstrFile != nullptr ? dialog->lpstrFile : u"",
      filter_text(dialog->lpstrFilter),
      dialog->lpstrDefExt != nullptr ? dialog->lpstrDefExt : u"",
      dialog->Flags};
  for (;;) {
    const std::optional<std::u16string> answer = win::user_agent().choose_file(request);
    // No answer or an empty one ends the dialog as a cancel.
    if (!answer || answer->empty()) return FALSE;
    std::u16string path = full_path(*answer, dialog->lpstrInitialDir);
    const std::size_t offset = name_offset(path);
    // Only the name part is searched for a dot. So C:\v1.2\report still gets the default
    // extension; with txt it becomes C:\v1.2\report.txt.
    if (path.find(u'.', offset) == std::u16string::npos && !request.default_extension.empty()) {
      path += u'.' + request.default_extension;
    }
    const std::u16string name = path.substr(offset);
    const bool exists = file_exists(path);
    if ((dialog->Flags & OFN_FILEMUSTEXIST) != 0 && !exists) {
      const std::u16string text = path + u"\nFile not found.\nCheck the file name and try again.";
      MessageBoxW(dialog->hwndOwner, text.c_str(), request.title.c_str(), MB_OK | MB_ICONWARNING);
      continue;
    }
    if (save && (dialog->Flags & OFN_OVERWRITEPROMPT) != 0 && exists) {
      const std::u16string text = name + u" already exists.\nDo you want to replace it?";
      if (MessageBoxW(dialog->hwndOwner, text.c_str(), u"Confirm Save As",
                      MB_YESNO | MB_ICONWARNING) != IDYES) {
        continue;
      }
    }
    // Checked after the user has confirmed. A buffer without room for the path and its terminator
    // ends the dialog with FNERR_BUFFERTOOSMALL rather than asking again.
    if (dialog->lpstrFile == nullptr || path.size() + 1 > dialog->nMaxFile) {
      dialog_error = FNERR_BUFFERTOOSMALL;
      return FALSE;
    }
    path.copy(dialog->lpstrFile, path.size());
    dialog->lpstrFile[path.size()] = u'\0';
    dialog->nFileOffset = static_cast<WORD>(offset);
    const std::size_t dot = name.rfind(u'.');
    // Example: C:\docs\a.txt has offset 8 and its dot at 1 in the name, so nFileExtension is 10,
    // the t; it is 0 when there is no dot.
    dialog->nFileExtension = dot == std::u16string::npos ? 0 : static_cast<WORD>(offset + dot + 1);
    // The title is written only if it fits with its terminator; otherwise it is left as it was,
    // with no error.
    if (dialog->lpstrFileTitle != nullptr && dialog->nMaxFileTitle > name.size()) {
      name.copy(dialog->lpstrFileTitle, name.size());
      dialog->lpstrFileTitle[name.size()] = u'\0';
    }
    return TRUE;
  }
}

}  // namespace

BOOL GetOpenFileNameW(OPENFILENAMEW* dialog) { return run_file_dialog(dialog, false); }

BOOL GetSaveFileNameW(OPENFILENAMEW* dialog) { return run_file_dialog(dialog, true); }

DWORD CommDlgExtendedError() { return dialog_error; }
