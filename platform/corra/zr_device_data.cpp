/*
 * Default page operations of a device. establish_all and begin_picture_all wrap the device's own
 * steps with the renderer's option optimisation, while the notice and update hooks do nothing.
 */
#include "platform/corra/zr_device_data.h"

ZR_Device_Data::~ZR_Device_Data() = default;

void ZR_Device_Data::optimize_current_options() { optimize_current_renderer_options(); }

ZR_Option_Table& ZR_Device_Data::get_device_options() { return m_device_options; }

std::int32_t ZR_Device_Data::establish_all() {
  const std::int32_t result = establish_configuration();
  optimize_current_options();
  return result;
}

void ZR_Device_Data::begin_picture_all(const ZR_Document_Info& info) {
  // Options are settled before begin_picture sees them.
  optimize_current_options();
  begin_picture(info);
}

void ZR_Device_Data::end_picture_all() { end_picture(); }

void ZR_Device_Data::ignore_notice(std::int32_t) {}

void ZR_Device_Data::update_all() { ignore_update(); }

void ZR_Device_Data::ignore_update() {}
