// The four selections of every page: media source, media size, colour mode and copies.
#include <string>

#include "definition/driver_error.h"
#include "definition/rasterpldef.h"
#include "device/raster.h"
#include "platform/morvane/zr_media_configuration.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_res_color_mem_settings.h"
#include "platform/release/host_text.h"
#include "tables/media_identifiers.h"
#include "tables/media_source_kind.h"
#include "tables/user_defined_media.h"

namespace {

// Null when the definition has no plotter configuration or that configuration has no media
// configuration.
ZR_Smart_Pointer<ZR_Media_Configuration> media_configuration(
    const ZR_Plotter_Definition& definition) {
  const auto configuration = definition.get_plotter_configuration();
  return configuration ? configuration->get_media_configuration() : nullptr;
}

}  // namespace

// Roll is the default and stays when there is no media configuration or the name matches no known
// source. Every name is compared, so with duplicate names the last match wins.
void RASTER_Driver::select_media_source() {
  m_media_source = lindram::tables::media_source_roll;
  const auto media = media_configuration(*m_definition);
  if (!media) return;
  const host_string_view name = media->get_media_source_name().view();
  for (std::int32_t kind = 0; kind < lindram::tables::media_source_count; ++kind) {
    if (name == lindram::tables::media_source_names[kind]) m_media_source = kind;
  }
}

// The identifier list depends on m_media_source, so select_media_source must run first, as
// begin_picture does.
void RASTER_Driver::select_media_size() {
  const auto media = media_configuration(*m_definition);
  const host_string configured = media ? host_string(media->get_media_size_name().view()) : HT("");
  host_string name = configured;
  // Every size name with the user prefix maps to the one user-defined entry, so all user sizes
  // share a single row.
  if (name.starts_with(lindram::tables::user_media_prefix)) {
    name = lindram::tables::user_defined_media_name;
  }
  const lindram::tables::Media_Identifier_List identifiers =
      lindram::tables::media_identifiers(m_device_id, m_media_source);
  if (const auto position = identifiers.match(name)) {
    m_media_size_index = *position;
    return;
  }
  // A size the model class lacks on this media source has no row of its own: printed with the
  // row of another size, the page would go out as that size, cut to it. It is refused instead,
  // before anything is sent.
  const std::string model_class = std::to_string(m_device_id);
  const host_string source = media ? host_string(media->get_media_source_name().view()) : HT("");
  // The message names the size as configured, not the user-defined name it may have been replaced
  // with.
  const host_string detail =
      HT("model class ") + host_string(model_class.begin(), model_class.end()) +
      HT(" has no media size \"") + configured + HT("\" on media source \"") + source + HT("\"");
  lindram::driver::throw_severe_error(lindram::driver::kDeviceInitialization,
                                      HT("RASTER_Driver::select_media_size"), detail.c_str(),
                                      lindram::driver::kRevisionRaster);
}

void RASTER_Driver::select_color_mode() {
  const auto configuration = m_definition->get_plotter_configuration();
  const auto rcm = configuration ? configuration->get_res_color_mem_configuration() : nullptr;
  const auto settings = rcm ? rcm->get_current_settings() : nullptr;
  const int depth = settings ? settings->get_color_depth() : 0;
  // Only depths 4 and 256 mean colour output. Any other depth, or a missing configuration, entry
  // or settings, gives 0. begin_picture uses m_color_output to choose the paper kinds.
  m_color_output = depth == 4 || depth == 256 ? 1 : 0;
}

void RASTER_Driver::select_copies() {
  const auto media = media_configuration(*m_definition);
  // Without a media configuration a page gets one copy.
  m_copies = media ? media->get_copies() : 1;
}
