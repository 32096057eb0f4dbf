// The plot output channel: the plot file of the definition's Lindram shoebox when there is one,
// else the configured port (a file path, or "-" for standard output). It writes through the
// plot's output stream (zr_plot_output.h): the one the host put in the shoebox, else its own
// (which writes a plot file as the data comes, nobody telling it how the plot ends), so that the
// pages of one plot follow each other in one stream. Failures are reported through the error
// handler, never thrown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/corra/zr_error_handler.h"
#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_document_info.h"
#include "platform/morvane/zr_plot_output.h"
#include "platform/release/host_text.h"

class ZR_Plotter_Definition;

class MORVANE_API ZR_Plotter_IO : public ZR_Object {
 public:
  explicit ZR_Plotter_IO(ZR_Smart_Pointer<ZR_Error_Handler> handler);
  ZR_Plotter_IO(const ZR_Plotter_IO&) = delete;
  ZR_Plotter_IO& operator=(const ZR_Plotter_IO&) = delete;
  // Closes an output still open.
  ~ZR_Plotter_IO() override;

  // Takes the destination from the definition; false (reported) when it names none.
  virtual bool configure_output(const ZR_Plotter_Definition* definition);
  virtual bool begin_document(const ZR_Document_Info& info);
  // False (reported, with the system's reason) when the destination cannot be opened for
  // writing. The plot's later opens append to what its first one began. Opening an open channel
  // keeps it open.
  virtual bool open_output();
  virtual void close_output();
  // Answers the bytes taken: `length` unless the channel is closed or a write failed
  // (reported). A negative length writes nothing. The stream writes in large blocks, so a
  // failure may show at a later write or at the close (reported there).
  virtual std::int32_t write_output(const void* data, std::int32_t length);

  const ZR_String& get_destination() const noexcept { return m_destination; }
  const ZR_Document_Info& get_document_info() const noexcept { return m_document; }
  bool is_open() const noexcept { return m_open; }

 private:
  void report(int message, const host_char* function, const std::string& reason = {}) const;

  ZR_Smart_Pointer<ZR_Error_Handler> m_handler;
  ZR_String m_destination;
  ZR_Document_Info m_document;
  std::shared_ptr<ZR_Plot_Output> m_output;
  bool m_open = false;
};
