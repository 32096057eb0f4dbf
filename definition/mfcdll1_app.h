// The driver library's one application object. Its initialisation loads the language resource
// library of the build; without one the library refuses to load.
#pragma once

#include "platform/framework/c_win_app.h"
#include "platform/framework/message_map.h"

class CMfcdll1App : public CWinApp {
 public:
  CMfcdll1App();
  ~CMfcdll1App() override;

  // CWinApp
  BOOL InitInstance() override;
  int ExitInstance() override;

  HINSTANCE resource_dll() const { return m_hResDll; }

 private:
  HINSTANCE m_hResDll = nullptr;

  DECLARE_MESSAGE_MAP()
};
