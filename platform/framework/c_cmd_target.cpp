/*
 * The base command target's message map holds only its terminating entry and has no base map; any
 * object that doesn't override GetMessageMap gets it.
 */
#include "platform/framework/c_cmd_target.h"

CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map{nullptr, &entries[0]};
  return &map;
}
