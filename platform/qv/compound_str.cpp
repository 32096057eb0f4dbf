/*
 * Wraps the compound-text splitter for host callers, copying both parts into ZR_String outputs.
 */
#include "platform/qv/compound_str.h"

#include "platform/qv/compound_text.h"
#include "platform/release/host_text.h"

bool extract_compound_str_ex(const host_char* text, ZR_String& family, ZR_String& model) {
  // Both are cleared first, so every false answer leaves them empty.
  family.clear();
  model.clear();
  if (text == nullptr) return false;
  const auto parts = qv::split_compound_text(text);
  if (!parts) return false;
  family = ZR_String(parts->first);
  model = ZR_String(parts->second);
  return true;
}
