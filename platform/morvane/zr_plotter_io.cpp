#include "platform/morvane/zr_plotter_io.h"

#include <utility>

#include "platform/corra/zr_error.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/morvane/output_file.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/release/host_text.h"

namespace {

// The port that stands for standard output.
constexpr host_string_view standard_output_port = HT("-");

// The plot file of the definition's Lindram shoebox, else its configured port; empty when it
// names neither.
ZR_String destination_of(const ZR_Plotter_Definition& definition) {
  if (const auto shoebox = definition.get_shoebox()) {
    if (const auto lindram = shoebox->get_lindram_shoebox()) {
      const ZR_String plot_file(lindram->get_plot_file_name());
      if (!plot_file.empty()) return plot_file;
    }
  }
  if (const auto config = definition.get_plotter_configuration()) {
    if (const auto io = config->get_io_configuration()) return io->get_port_name();
  }
  return {};
}

}  // namespace

ZR_Plotter_IO::ZR_Plotter_IO(ZR_Smart_Pointer<ZR_Error_Handler> handler)
    : m_handler(std::move(handler)) {}

ZR_Plotter_IO::~ZR_Plotter_IO() { close_output(); }

bool ZR_Plotter_IO::configure_output(const ZR_Plotter_Definition* definition) {
  m_destination = definition != nullptr ? destination_of(*definition) : ZR_String();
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
  if (m_file != nullptr) return true;
  if (m_destination.empty()) {
    report(corra::message::output_not_configured, HT("ZR_Plotter_IO::open_output"));
    return false;
  }
  if (m_destination == standard_output_port) {
    m_file = stdout;
    m_owns_file = false;
    return true;
  }
  m_file = morvane::open_output_file(m_destination);
  m_owns_file = m_file != nullptr;
  if (m_file == nullptr)
    report(corra::message::output_not_opened, HT("ZR_Plotter_IO::open_output"));
  return m_file != nullptr;
}

void ZR_Plotter_IO::close_output() {
  if (m_file == nullptr) return;
  if (m_owns_file) {
    if (std::fclose(m_file) != 0)
      report(corra::message::output_write_failed, HT("ZR_Plotter_IO::close_output"));
  } else {
    std::fflush(m_file);
  }
  m_file = nullptr;
  m_owns_file = false;
}

std::int32_t ZR_Plotter_IO::write_output(const void* data, std::int32_t length) {
  if (m_file == nullptr || length <= 0 || data == nullptr) return 0;
  const std::size_t written = std::fwrite(data, 1, static_cast<std::size_t>(length), m_file);
  if (written != static_cast<std::size_t>(length)) {
    report(corra::message::output_write_failed, HT("ZR_Plotter_IO::write_output"));
  }
  return static_cast<std::int32_t>(written);
}

void ZR_Plotter_IO::report(int message, const host_char* function) const {
  if (!m_handler) return;
  m_handler->report(ZR_Error(nullptr, message, function, m_destination.c_str(), nullptr));
}
