/*
 * Maps host message numbers to their text by a linear scan of a fixed table keyed by the header's
 * constants; a number not in the table yields an empty view.
 */
#include "platform/corra/zr_host_messages.h"
#include "platform/release/host_text.h"

namespace corra::message {
namespace {

struct Host_Message {
  int number;
  host_string_view text;
};

// Each number appears once, so the first match is the only one; a new constant in the header needs
// an entry here or its text comes back empty.
constexpr Host_Message host_messages[] = {
    {malformed_property_file, HT("Malformed property file")},
    {property_file_not_found, HT("Property file not found")},
    {property_file_wrong_type, HT("Property file of the wrong type")},
    {output_not_opened, HT("The plot output cannot be opened")},
    {output_write_failed, HT("Writing the plot output failed")},
    {output_not_configured, HT("The plot output has no destination")},
    {out_of_memory, HT("Host object allocation failure")},
};

}  // namespace

host_string_view host_message_text(int number) {
  for (const Host_Message& message : host_messages) {
    if (message.number == number) return message.text;
  }
  return {};
}

}  // namespace corra::message
