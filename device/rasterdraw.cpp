// The drawing callbacks. Not built yet: each throws the driver's internal error until the
// drawing callbacks replace this file.
#include "definition/driver_error.h"
#include "device/raster.h"

namespace {

[[noreturn]] void not_built(const char16_t* function) {
  lindram::driver::throw_error(lindram::driver::kDeviceInitialization, function, u"not built",
                               lindram::driver::kRevisionRasterdraw);
}

}  // namespace

void RASTER_Driver::raster_plotter_clear_drawing_buffer(ZR_Renderer_Data*, const ZR_Rendition*) {
  not_built(u"raster_plotter_clear_drawing_buffer");
}

void RASTER_Driver::raster_plotter_draw_dci_dot(ZR_Renderer_Data*, const ZR_Rendition*,
                                                const ZR_DCI_Point*, const std::uint32_t*) {
  not_built(u"raster_plotter_draw_dci_dot");
}

void RASTER_Driver::raster_plotter_draw_over400dpi_dci_dot(ZR_Renderer_Data*, const ZR_Rendition*,
                                                           const ZR_DCI_Point*,
                                                           const std::uint32_t*) {
  not_built(u"raster_plotter_draw_over400dpi_dci_dot");
}

void RASTER_Driver::raster_plotter_draw_polytriangle(ZR_Renderer_Data*, const ZR_Rendition*,
                                                     std::int32_t, const ZR_DCI_Point*) {
  not_built(u"raster_plotter_draw_polytriangle");
}

void RASTER_Driver::raster_plotter_draw_dci_image_float(ZR_Renderer_Data*, const ZR_Rendition*,
                                                        const ZR_DCI_Float_Point*,
                                                        const ZR_Shared_Image*) {
  not_built(u"raster_plotter_draw_dci_image_float");
}

void RASTER_Driver::raster_plotter_draw_dci_image_int(ZR_Renderer_Data*, const ZR_Rendition*,
                                                      const ZR_DCI_Point*, const ZR_Shared_Image*) {
  not_built(u"raster_plotter_draw_dci_image_int");
}

void RASTER_Driver::raster_plotter_draw_rgb32_image(ZR_Renderer_Data*, const ZR_Rendition*,
                                                    const ZR_DCI_Point*, const ZR_DCI_Point*,
                                                    std::int32_t, const void*) {
  not_built(u"raster_plotter_draw_rgb32_image");
}

void RASTER_Driver::raster_plotter_draw_index8_image(ZR_Renderer_Data*, const ZR_Rendition*,
                                                     const ZR_DCI_Point*, const ZR_DCI_Point*,
                                                     std::int32_t, const void*) {
  not_built(u"raster_plotter_draw_index8_image");
}

void RASTER_Driver::raster_plotter_draw_bitonal_image(ZR_Renderer_Data*, const ZR_Rendition*,
                                                      const ZR_DCI_Point*, const ZR_DCI_Point*,
                                                      std::int32_t, const void*, std::int32_t) {
  not_built(u"raster_plotter_draw_bitonal_image");
}

void RASTER_Driver::raster_plotter_draw_dci_ism_image(ZR_Renderer_Data*, const ZR_Rendition*,
                                                      std::int32_t, std::int32_t,
                                                      const Image_Source*) {
  not_built(u"raster_plotter_draw_dci_ism_image");
}
