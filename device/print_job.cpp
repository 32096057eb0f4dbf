// Printing a page and filling the print engine's records. Not built yet: each throws the
// driver's internal error until the print job replaces this file.
#include "definition/driver_error.h"
#include "device/raster.h"

namespace {

[[noreturn]] void not_built(const char16_t* function) {
  lindram::driver::throw_error(lindram::driver::kDeviceInitialization, function, u"not built",
                               lindram::driver::kRevisionRaster);
}

}  // namespace

void RASTER_Driver::end_picture() { not_built(u"RASTER_Driver::end_picture"); }

void RASTER_Driver::fill_job_record(Engine_Job_Record*) {
  not_built(u"RASTER_Driver::fill_job_record");
}

void RASTER_Driver::fill_job_geometry(std::int32_t, float, float, std::int32_t,
                                      Engine_Job_Record*) {
  not_built(u"RASTER_Driver::fill_job_geometry");
}

void RASTER_Driver::fill_settings_record(Engine_Settings_Record*) {
  not_built(u"RASTER_Driver::fill_settings_record");
}

void RASTER_Driver::fill_job_info(Engine_Job_Info*) { not_built(u"RASTER_Driver::fill_job_info"); }

Engine_Library_Record* RASTER_Driver::fill_library_record(Engine_Library_Record*) {
  not_built(u"RASTER_Driver::fill_library_record");
}

void RASTER_Driver::fill_page_record(Engine_Page_Record*) {
  not_built(u"RASTER_Driver::fill_page_record");
}
