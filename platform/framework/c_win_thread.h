// A thread of the framework. Only the application object is one here: there are no other
// threads, so this holds just the start and end hooks.
#pragma once

#include "platform/framework/c_cmd_target.h"
#include "platform/win/types.h"

class CWinThread : public CCmdTarget {
 public:
  ~CWinThread() override;

  virtual BOOL InitInstance();
  virtual int ExitInstance();

 protected:
  CWinThread() = default;
};
