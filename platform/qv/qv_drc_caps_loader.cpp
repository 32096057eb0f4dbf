/*
 * Fills a plotter definition's capabilities from the capability file that lies beside the driver,
 * or in the host's language folder there. Load finds the file through capability_file_path and
 * reads it with QV_Object. It converts the description with media_of, res_color_mem_of and
 * custom_of, and installs the results in a clone of the definition's capabilities. With
 * ZR_LOAD_ALL it also resets a cloned configuration to the new defaults through reset_to_defaults.
 * Every error throws before the definition is touched, so the two setters at the end of Load are
 * the only changes it makes.
 */
#include "platform/qv/qv_drc_caps_loader.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <variant>

#include "platform/corra/zr_host_messages.h"
#include "platform/morvane/zr_custom_capabilities.h"
#include "platform/morvane/zr_custom_capability.h"
#include "platform/morvane/zr_custom_config_item.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_media_capabilities.h"
#include "platform/morvane/zr_media_configuration.h"
#include "platform/morvane/zr_plotter_io_capabilities.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_res_color_mem_settings.h"
#include "platform/qv/capability_description.h"
#include "platform/qv/host_error.h"
#include "platform/qv/qv_object.h"
#include "platform/release/host_release.h"
#include "platform/vomra/language.h"
#include "platform/win/files.h"
#include "platform/win/host_text_calls.h"
#include "platform/win/path_split.h"

namespace {

// Function name that every error thrown by this loader reports, including the out-of-memory error
// from owned_or_throw.
constexpr const host_char* load_function = HT("QV_DRC_Caps_Loader::Load");
// Header type that QV_Object::load demands of the capability file; a file with another type throws
// property_file_wrong_type.
constexpr int capability_file_type = 5;

// Host objects that the loader owns for a moment before handing them over.
template <class T>
using Owned = std::unique_ptr<T>;

// Turns a null result from clone or create_default_data into the host's out-of-memory error, so
// callers never hold a null Owned.
template <class T>
Owned<T> owned_or_throw(T* object) {
  if (object == nullptr) qv::throw_host_error(corra::message::out_of_memory, load_function, HT(""));
  return Owned<T>(object);
}

// Only tests that the path opens for reading; a file that exists but cannot be opened counts as
// absent, and Load then returns false instead of throwing.
bool file_is_there(const host_string& path) {
  std::FILE* file = _tfopen(path.c_str(), HT("r"));
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// Each description and each source keeps the file's order, so index 0 in reset_to_defaults is the
// file's first source and that source's first size.
ZR_Media_Capabilities media_of(const qv::Capability_Description& caps) {
  ZR_Media_Capabilities media;
  for (const auto& d : caps.media_descriptions) {
    media.add_media_description(ZR_Media_Description(d.name.c_str(), d.millimetres), d.is_default);
  }
  for (const auto& s : caps.media_sources) {
    ZR_Media_Source source(s.name.c_str(), s.caption.c_str());
    for (const auto& z : s.sizes) {
      ZR_Media_Size size(z.name.c_str(), z.caption.c_str(), z.description.c_str());
      // The reader has checked that every number fits a float.
      size.set_size(static_cast<float>(z.width), static_cast<float>(z.length));
      size.set_printable_bounds({static_cast<float>(z.x_min), static_cast<float>(z.x_max),
                                 static_cast<float>(z.y_min), static_cast<float>(z.y_max)});
      size.set_user_defined(z.user_defined);
      source.add_media_size(size);
    }
    media.add_media_source(source);
  }
  return media;
}

// Each entry of the file becomes one entry carrying exactly one resolution, its x and y dpi.
ZR_ResColorMem_Capabilities res_color_mem_of(const qv::Capability_Description& caps) {
  ZR_ResColorMem_Capabilities rcm;
  for (const auto& e : caps.res_color_mem) {
    ZR_ResColorMem entry;
    entry.set_caption(e.caption.c_str());
    entry.add_resolution(static_cast<float>(e.x_dpi), static_cast<float>(e.y_dpi));
    entry.set_depth(e.depth);
    entry.set_color_system(e.color_system);
    // Narrowed to int as the host entry takes it.
    entry.set_memory(static_cast<int>(e.memory_kilobytes));
    rcm.add_entry(entry);
  }
  return rcm;
}

// Anything not marked boolean is added as a Long capability, with its value narrowed to 32 bits.
ZR_Custom_Capabilities custom_of(const qv::Capability_Description& caps) {
  ZR_Custom_Capabilities custom;
  for (const auto& c : caps.custom) {
    const auto kind =
        c.kind == qv::Custom_Entry::Kind::boolean ? ZR_Custom_Kind::Boolean : ZR_Custom_Kind::Long;
    custom.add_capability(
        ZR_Custom_Capability(c.key.c_str(), kind, static_cast<std::int32_t>(c.value)));
  }
  return custom;
}

// The first media source and its first size, the first resolution/colour/memory entry, and every
// custom item at its capability's default. Items of keys the capabilities do not name stay.
void reset_to_defaults(ZR_Plotter_Configuration& config, const ZR_Media_Capabilities& media,
                       const ZR_ResColorMem_Capabilities& rcm,
                       const ZR_Custom_Capabilities& custom) {
  // Starts from a copy of the current media configuration when there is one, so its fields that
  // are not set below keep their values.
  const auto old_media = config.get_media_configuration();
  ZR_Media_Configuration media_config =
      old_media ? ZR_Media_Configuration(*old_media) : ZR_Media_Configuration();
  // With no source, or a source with no sizes, the names and bounds stay as they were.
  if (const auto source = media.get_media_source(0)) {
    media_config.set_media_source_name(source->get_name().c_str());
    if (const auto size = source->get_media_size(0)) {
      media_config.set_media_size_name(size->get_name().c_str());
      media_config.set_printable_bounds(size->get_printable_bounds());
    }
  }
  config.set_media_configuration(&media_config);

  const auto old_rcm = config.get_res_color_mem_configuration();
  ZR_ResColorMem_Configuration rcm_config =
      old_rcm ? ZR_ResColorMem_Configuration(*old_rcm) : ZR_ResColorMem_Configuration();
  // Both indices go to 0 even when there is no entry; the current settings then stay those of the
  // old configuration.
  rcm_config.set_current_index(0);
  rcm_config.set_resolution_index(0);
  if (const auto entry = rcm.get_entry(0)) {
    const auto resolution = entry->get_resolution();
    const ZR_ResColorMem_Settings settings(entry->get_depth(), resolution.x, resolution.y);
    rcm_config.set_current_settings(&settings);
  }
  config.set_res_color_mem_configuration(&rcm_config);

  const auto old_custom = config.get_custom_configuration();
  ZR_Custom_Configurations custom_config =
      old_custom ? ZR_Custom_Configurations(*old_custom) : ZR_Custom_Configurations();
  // find_or_add_item keeps items whose keys the capabilities do not name and creates missing ones,
  // so each capability's key ends with exactly one value set here.
  for (int i = 0; i < custom.get_capability_count(); ++i) {
    const auto capability = custom.get_capability(i);
    const auto item = custom_config.find_or_add_item(capability->get_key().c_str());
    // The default value is owned only for this iteration and is freed after the item has been
    // given it.
    const Owned<ZR_Custom_Data> value = owned_or_throw(capability->create_default_data());
    item->set_config_value(value.get());
  }
  config.set_custom_configuration(&custom_config);
}

}  // namespace

QV_DRC_Caps_Loader::QV_DRC_Caps_Loader() = default;

QV_DRC_Caps_Loader::QV_DRC_Caps_Loader(ZR_Smart_Pointer<ZR_Error_Handler> handler)
    : m_error_handler(std::move(handler)) {}

QV_DRC_Caps_Loader::~QV_DRC_Caps_Loader() = default;

// Example: "C:\Drivers\plot.dll" splits into "C:", "\Drivers\" and "plot". That gives
// "C:\Drivers\plot.DRC" before 11 and "C:\Drivers\<language>\plot.DRC" from 11 on. A drive,
// directory or title too long for its buffer makes the split fail, and the result is then empty.
host_string QV_DRC_Caps_Loader::capability_file_path(const host_char* driver_path) {
  host_char drive[3];
  host_char directory[256];
  host_char title[256];
  if (driver_path == nullptr ||
      _tsplitpath_s(driver_path, drive, 3, directory, 256, title, 256, nullptr, 0) != 0) {
    return {};
  }
  // Hosts before 11 have no language folder: the file lies beside the driver.
  if constexpr (!lindram::release::files_in_language_folder) {
    return host_string(drive) + directory + title + HT(".DRC");
  }
  return host_string(drive) + directory + GetLanguage().GetString() + HT("\\") + title + HT(".DRC");
}

bool QV_DRC_Caps_Loader::Load(ZR_Smart_Pointer<ZR_Plotter_Definition> definition,
                              Load_Policy policy) {
  // Each early return comes before anything is read or changed, so false always leaves the
  // definition untouched.
  if (!definition) return false;
  const auto caps = definition->get_plotter_capabilities();
  const auto meta = definition->get_meta_capabilities();
  if (!caps || !meta) return false;
  const host_string path = capability_file_path(meta->get_driver_path().c_str());
  if (path.empty() || !file_is_there(path)) return false;

  // load throws when the file cannot be read, is malformed or has the wrong type, so tree() is
  // non-null after it.
  QV_Object file(m_error_handler);
  file.load(path.c_str(), capability_file_type, HT("\\"));
  auto read = qv::read_capability_description(*file.tree());
  if (const auto* error = std::get_if<qv::Capability_Error>(&read)) {
    qv::throw_host_error(corra::message::malformed_property_file, load_function,
                         qv::file_line_detail(path, error->line, error->what));
  }
  // Safe to take the description here because the error case has already thrown.
  const auto& description = std::get<qv::Capability_Description>(read);

  // Everything is built aside and handed over at the end, so a failure leaves the definition
  // as it was.
  const ZR_Media_Capabilities media = media_of(description);
  const ZR_ResColorMem_Capabilities rcm = res_color_mem_of(description);
  const ZR_Custom_Capabilities custom = custom_of(description);
  // The clone keeps every part the file does not supply; the three setters replace only media,
  // resolution/colour/memory and custom.
  Owned<ZR_Plotter_Capabilities> new_caps = owned_or_throw(caps->clone());
  new_caps->set_media_capabilities(&media);
  new_caps->set_res_color_mem_capabilities(&rcm);
  new_caps->set_custom_capabilities(&custom);
  // Ensures input/output capabilities are present by installing default ones when the clone has
  // none.
  if (!new_caps->get_io_capabilities()) {
    const ZR_Plotter_IO_Capabilities io;
    new_caps->set_io_capabilities(&io);
  }

  Owned<ZR_Plotter_Configuration> new_config;
  // The configuration is rebuilt only under ZR_LOAD_ALL and only when the definition already has
  // one; otherwise it is left alone.
  if (const auto config = definition->get_plotter_configuration();
      config && policy == ZR_LOAD_ALL) {
    new_config = owned_or_throw(config->clone());
    reset_to_defaults(*new_config, media, rcm, custom);
  }

  // release hands ownership to the definition; this is the first change made, after every step
  // that can throw.
  definition->set_plotter_capabilities(new_caps.release());
  if (new_config) definition->set_plotter_configuration(new_config.release());
  return true;
}
