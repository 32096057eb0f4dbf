/*
 * Runs one plot channel's output stream. configure_output must come first: it closes any open
 * output and picks the stream and destination. After that, open_output opens the stream,
 * write_output passes bytes through, and close_output closes it. Every failure goes to the error
 * handler through report, together with the destination and the stream's own reason.
 */
#include "platform/morvane/zr_plotter_io.h"

#include <utility>

#include "platform/corra/zr_error.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/release/host_text.h"

namespace {

// The stream the host made for the plot, else one of the channel's own. Nobody tells a channel
// whether the whole plot succeeded, so its own stream writes a plot file as the data comes.
std::shared_ptr<ZR_Plot_Output> output_of(const ZR_Plotter_Definition& definition) {
  // Each step may come up empty. With no shoebox, no Lindram shoebox, or no stream in it, control
  // falls through to the channel's own stream.
  if (const auto shoebox = definition.get_shoebox()) {
    if (const auto lindram = shoebox->get_lindram_shoebox()) {
      if (lindram->get_plot_output()) return lindram->get_plot_output();
    }
  }
  return ZR_Plot_Output::of_definition(definition, ZR_Plot_Output::Writing::as_it_comes);
}

}  // namespace

ZR_Plotter_IO::ZR_Plotter_IO(ZR_Smart_Pointer<ZR_Error_Handler> handler)
    : m_handler(std::move(handler)) {}

ZR_Plotter_IO::~ZR_Plotter_IO() { close_output(); }

bool ZR_Plotter_IO::configure_output(const ZR_Plotter_Definition* definition) {
  close_output();
  // A null definition leaves no stream, so the destination is empty, and the call reports and
  // fails.
  m_output = definition != nullptr ? output_of(*definition) : nullptr;
  m_destination = m_output ? m_output->destination() : ZR_String();
  if (m_destination.empty()) {
    report(corra::message::output_not_configured, HT("ZR_Plotter_IO::configure_output"));
    return false;
  }
  return true;
}

bool ZR_Plotter_IO::begin_document(const ZR_Document_Info& info) {
  m_document = info;
  return true;
}

bool ZR_Plotter_IO::open_output() {
  if (m_open) return true;
  if (!m_output || m_destination.empty()) {
    report(corra::message::output_not_configured, HT("ZR_Plotter_IO::open_output"));
    return false;
  }
  m_open = m_output->open();
  if (!m_open) {
    report(corra::message::output_not_opened, HT("ZR_Plotter_IO::open_output"),
           m_output->failure());
  }
  return m_open;
}

void ZR_Plotter_IO::close_output() {
  if (!m_open) return;
  // m_open is cleared before closing, so a failed close still leaves the channel closed, and the
  // destructor does not close it again.
  m_open = false;
  if (!m_output->close()) {
    report(corra::message::output_write_failed, HT("ZR_Plotter_IO::close_output"),
           m_output->failure());
  }
}

std::int32_t ZR_Plotter_IO::write_output(const void* data, std::int32_t length) {
  // A zero length or a null data pointer also answers 0, and nothing is reported.
  if (!m_open || length <= 0 || data == nullptr) return 0;
  if (!m_output->write(data, static_cast<std::size_t>(length))) {
    report(corra::message::output_write_failed, HT("ZR_Plotter_IO::write_output"),
           m_output->failure());
    return 0;
  }
  return length;
}

void ZR_Plotter_IO::report(int message, const host_char* function,
                           const std::string& reason) const {
  if (!m_handler) return;
  // The destination, and the system's reason when there is one.
  ZR_String detail = m_destination;
  if (!reason.empty()) detail += ZR_String::from_utf8(": " + reason);
  m_handler->report(ZR_Error(nullptr, message, function, detail.c_str(), nullptr));
}
