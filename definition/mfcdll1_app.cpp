#include "definition/mfcdll1_app.h"

#include <optional>
#include <string>

#include "definition/driver_path.h"
#include "definition/resource_dll.h"
#include "platform/framework/afx_message_box.h"
#include "platform/release/host_release.h"
#include "platform/vomra/language.h"
#include "platform/win/host_text_calls.h"
#include "platform/win/modules.h"

namespace {

// Constructed by the run-time initialisers when the library is loaded.
CMfcdll1App the_app;

HINSTANCE load_resource_library(const host_string& drive, const host_string& dir,
                                const host_string& title) {
  host_char path[MAX_PATH] = {};
  const host_string name = title + HT("Res");
  if (_tmakepath_s(path, MAX_PATH, drive.c_str(), dir.c_str(), name.c_str(), HT("dll")) != 0) {
    return nullptr;
  }
  return LoadLibrary(path);
}

// Hosts up to 10: the library's full path cut before its last "." followed by "Res.dll".
HINSTANCE load_resource_library_beside(const host_char* module) {
  host_string path = module;
  // Only a "." of the file name starts its extension: cutting at one in a folder name
  // (Z:\drv.d\tarvo) would name a library in another folder.
  const auto dot = path.rfind(HT('.'));
  const auto separator = path.find_last_of(HT("\\/"));
  if (dot != host_string::npos && (separator == host_string::npos || dot > separator)) {
    path.resize(dot);
  }
  path += HT("Res.dll");
  return LoadLibrary(path.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CMfcdll1App, CWinApp)
END_MESSAGE_MAP()

CMfcdll1App::CMfcdll1App() : CWinApp(nullptr) {}

CMfcdll1App::~CMfcdll1App() = default;

BOOL CMfcdll1App::InitInstance() {
  host_char module[MAX_PATH] = {};
  const DWORD length = GetModuleFileName(m_hInstance, module, MAX_PATH);
  // A name cut at the buffer's end, or one whose folder does not fit its field, names no folder
  // to look in: composing from what is left gives a wrong name, or a relative one found in
  // whatever the current folder is. Such a library finds no resource library and says so.
  const bool whole = length != 0 && length < MAX_PATH;

  if constexpr (lindram::release::files_in_language_folder) {
    if (const auto parts = whole ? lindram::driver::split_driver_path(module) : std::nullopt) {
      const CString language = GetLanguage();
      m_hResDll =
          load_resource_library(parts->drive, parts->dir + language.GetString(), parts->title);
      if (m_hResDll == nullptr) {
        m_hResDll = load_resource_library(parts->drive, parts->dir, parts->title);
      }
    }
  } else if (whole) {
    m_hResDll = load_resource_library_beside(module);
  }

  if (m_hResDll == nullptr) {
    // A fixed text of the build that names its own resource library, whatever the file is called.
    const host_string text =
        host_string(HT("DLL not found: ")) + lindram::release::resource_dll_display_name;
    AfxMessageBox(text.c_str(), MB_OK);
    return FALSE;
  }
  return TRUE;
}

int CMfcdll1App::ExitInstance() {
  if (m_hResDll == nullptr) return 0;
  FreeLibrary(m_hResDll);
  return 1;
}

HINSTANCE get_resource_dll() { return the_app.resource_dll(); }
