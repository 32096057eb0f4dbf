// Message maps: each class's table of handlers, chained to its base class's table.
// Entries and dispatch come with the window classes; an empty map is valid.
#pragma once

#include <cstdint>

#include "platform/win/types.h"

class CCmdTarget;
using AFX_PMSG = void (CCmdTarget::*)();

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // 0 ends the table
  UINT nCode;
  UINT nID;
  UINT nLastID;
  std::uintptr_t nSig;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* pBaseMap;  // null for the root class
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                       \
 protected:                                         \
  static const AFX_MSGMAP* GetThisMessageMap();     \
  const AFX_MSGMAP* GetMessageMap() const override; \
                                                    \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY message_entries[] = {
#define END_MESSAGE_MAP()                                                                      \
  { 0, 0, 0, 0, 0, nullptr }                                                                   \
  }                                                                                            \
  ;                                                                                            \
  static const AFX_MSGMAP message_map{TheBaseClass::GetThisMessageMap(), &message_entries[0]}; \
  return &message_map;                                                                         \
  }
