#include "platform/corra/zr_host_messages.h"

namespace corra::message {
namespace {

struct Host_Message {
  int number;
  std::u16string_view text;
};

constexpr Host_Message host_messages[] = {
    {malformed_property_file, u"Malformed property file"},
    {property_file_not_found, u"Property file not found"},
    {property_file_wrong_type, u"Property file of the wrong type"},
    {output_not_opened, u"The plot output cannot be opened"},
    {output_write_failed, u"Writing the plot output failed"},
    {output_not_configured, u"The plot output has no destination"},
    {out_of_memory, u"Host object allocation failure"},
};

}  // namespace

std::u16string_view host_message_text(int number) {
  for (const Host_Message& message : host_messages) {
    if (message.number == number) return message.text;
  }
  return {};
}

}  // namespace corra::message
