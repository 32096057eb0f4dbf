// Where plot output goes when no plot file is named: a port, which is a file path, or "-" for
// standard output.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/release/host_text.h"

class MORVANE_API ZR_Plotter_IO_Configuration : public ZR_Object {
 public:
  ZR_Plotter_IO_Configuration() = default;
  ZR_Plotter_IO_Configuration(const ZR_Plotter_IO_Configuration&) = default;
  ~ZR_Plotter_IO_Configuration() override;
  virtual ZR_Plotter_IO_Configuration* clone() const;

  void set_port_name(const host_char* port) { m_port = port; }
  const ZR_String& get_port_name() const noexcept { return m_port; }

 private:
  ZR_String m_port;
};
