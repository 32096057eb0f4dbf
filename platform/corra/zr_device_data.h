// A device the host renders pages into: its option table and the page operations the host
// calls. The host calls establish_all once, then begin_picture_all, the drawing actions and
// end_picture_all for every page.
#pragma once

#include <cstdint>

#include "platform/corra/zr_option_table.h"
#include "platform/corra/zr_renderer_data.h"

// Defined by the plot configuration library; the device operations only pass it on.
struct ZR_Document_Info;

class CORRA_API ZR_Device_Data : public ZR_Renderer_Data {
 public:
  ~ZR_Device_Data() override;

  // ZR_Renderer_Data
  void optimize_current_options() override;

  virtual ZR_Option_Table& get_device_options();
  // Settles what depends on the configuration; 0 on success.
  virtual std::int32_t establish_configuration() = 0;
  // establish_configuration, then the current renderer options.
  virtual std::int32_t establish_all();
  virtual void begin_picture(const ZR_Document_Info& info) = 0;
  // The current renderer options, then begin_picture.
  virtual void begin_picture_all(const ZR_Document_Info& info);
  virtual void end_picture() = 0;
  virtual void end_picture_all();
  // The host tells the device of a change; the host's own device ignores it.
  virtual void ignore_notice(std::int32_t notice);
  virtual void update_all();
  // The host asks the device to bring itself up to date; the host's own device has nothing to do.
  virtual void ignore_update();

 protected:
  ZR_Device_Data() = default;

  ZR_Option_Table m_device_options;
};
