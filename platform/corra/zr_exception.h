// The host's error objects. The driver throws them by value; some host operations throw them
// as pointers (throw new ZR_Error(...)), which ZR_Take_Exception turns back into owned objects.
#pragma once

#include <memory>
#include <vector>

#include "platform/corra/corra_api.h"
#include "platform/corra/zr_object.h"
#include "platform/corra/zr_string.h"
#include "platform/release/host_text.h"
#include "platform/win/types.h"

class CORRA_API ZR_Exception : public ZR_Object {
 public:
  // The trail keeps the first names it is given, up to this many.
  static constexpr std::size_t max_trail = 32;

  // Texts are copied; a null text is empty. A null handle means a host message
  // (platform/corra/zr_host_messages.h).
  ZR_Exception(HINSTANCE resource_handle, int message_number, const host_char* function_text,
               const host_char* detail_text, const host_char* revision_text);
  ~ZR_Exception() override;

  HINSTANCE resource_handle() const noexcept { return m_resource_handle; }
  int message_number() const noexcept { return m_message_number; }
  const ZR_String& function_text() const noexcept { return m_function_text; }
  const ZR_String& detail_text() const noexcept { return m_detail_text; }
  const ZR_String& revision_text() const noexcept { return m_revision_text; }
  const std::vector<ZR_String>& trail() const noexcept { return m_trail; }

  // Names of the functions the error passed through, oldest first; a null name is ignored.
  void add_to_trail(const host_char* name);

  // The message number's text: from the resource library when there is a handle (empty when
  // it cannot be loaded), else from the host's own messages.
  ZR_String message_text() const;

  // Throws a copy of this error by value, as its own class.
  [[noreturn]] virtual void raise() const;

 private:
  HINSTANCE m_resource_handle;
  int m_message_number;
  ZR_String m_function_text;
  ZR_String m_detail_text;
  ZR_String m_revision_text;
  std::vector<ZR_String> m_trail;
};

// Takes ownership of an error thrown as a pointer: catch (ZR_Exception* e) { auto owned =
// ZR_Take_Exception(e); ... }.
using ZR_Exception_Owner = std::unique_ptr<ZR_Exception>;
CORRA_API ZR_Exception_Owner ZR_Take_Exception(ZR_Exception* thrown) noexcept;

namespace corra {

// Loads string `id` of a resource library into `buffer` of `size` characters (terminated);
// answers the length, 0 when there is no such string. LoadStringW's shape.
using String_Loader = int (*)(HINSTANCE, unsigned id, char16_t* buffer, int size);

// Replaces the loader that message_text uses (LoadStringW unless replaced); answers the
// previous one.
CORRA_API String_Loader set_string_loader(String_Loader loader) noexcept;

}  // namespace corra
