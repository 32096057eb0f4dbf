/*
 * Builds the host's error objects and looks up their message text. With no resource handle, the
 * text comes from the host's own message table; otherwise it comes through a replaceable string
 * loader that starts as LoadStringW. The loader is held in an atomic, so set_string_loader can
 * swap it while other threads read messages.
 */
#include "platform/corra/zr_exception.h"

#include <array>
#include <atomic>

#include "platform/corra/zr_host_messages.h"
#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/string_resources.h"

namespace {

std::atomic<corra::String_Loader> string_loader{&LoadStringW};

// Resource strings are read into a buffer of this many characters, terminator included.
constexpr int message_buffer_size = 4096;

}  // namespace

ZR_Exception::ZR_Exception(HINSTANCE resource_handle, int message_number,
                           const host_char* function_text, const host_char* detail_text,
                           const host_char* revision_text)
    : m_resource_handle(resource_handle),
      m_message_number(message_number),
      m_function_text(function_text),
      m_detail_text(detail_text),
      m_revision_text(revision_text) {}

ZR_Exception::~ZR_Exception() = default;

void ZR_Exception::add_to_trail(const host_char* name) {
  if (name == nullptr || m_trail.size() >= max_trail) return;
  m_trail.emplace_back(name);
}

ZR_String ZR_Exception::message_text() const {
  if (m_resource_handle == nullptr)
    return ZR_String(corra::message::host_message_text(m_message_number));
  // The loader is read once, so a concurrent replacement cannot change it partway through the
  // call.
  const corra::String_Loader loader = string_loader.load();
  // A negative number is never passed on, because the cast to unsigned would turn it into a large
  // id.
  if (loader == nullptr || m_message_number < 0) return {};
  std::array<char16_t, message_buffer_size> buffer{};
  const int length = loader(m_resource_handle, static_cast<unsigned>(m_message_number),
                            buffer.data(), message_buffer_size);
  if (length <= 0) return {};
  // The last slot is forced to a terminator in case the loader filled the buffer without one.
  buffer.back() = u'\0';
  return ZR_String(win::host_text(buffer.data()));
}

void ZR_Exception::raise() const { throw *this; }

ZR_Exception_Owner ZR_Take_Exception(ZR_Exception* thrown) noexcept {
  return ZR_Exception_Owner(thrown);
}

namespace corra {

String_Loader set_string_loader(String_Loader loader) noexcept {
  return string_loader.exchange(loader);
}

}  // namespace corra
