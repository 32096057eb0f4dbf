// An object that receives commands and messages through its message map.
#pragma once

#include "platform/framework/c_object.h"
#include "platform/framework/message_map.h"

class CCmdTarget : public CObject {
 public:
  ~CCmdTarget() override;

  virtual const AFX_MSGMAP* GetMessageMap() const;

 protected:
  CCmdTarget() = default;
  static const AFX_MSGMAP* GetThisMessageMap();
};
