/*
 * Writes a Host_Configuration onto a driver's plotter definition and reads custom items back out
 * of one. load_definition has the driver's factory make a capability loader and a definition, then
 * fills the capabilities. apply_configuration runs a Builder, which writes the media, then
 * resolution and colour, then output, then custom item settings, checking each against those
 * capabilities. A bad saved setting raises a Configuration_Error prefixed with the shown file name
 * and that setting's line. take_custom_items works in the other direction, copying the
 * configuration's custom items into a Host_Configuration.
 */
#include "host/configured_definition.h"

#include <memory>
#include <string>

#include "host/host_text_utf8.h"
#include "host/shown_text.h"
#include "platform/corra/zr_error_handler.h"
#include "platform/morvane/zr_caps_loader.h"
#include "platform/morvane/zr_custom_capabilities.h"
#include "platform/morvane/zr_custom_capability.h"
#include "platform/morvane/zr_custom_config_item.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_media_capabilities.h"
#include "platform/morvane/zr_media_configuration.h"
#include "platform/morvane/zr_media_size.h"
#include "platform/morvane/zr_media_source.h"
#include "platform/morvane/zr_plotter_capabilities.h"
#include "platform/morvane/zr_plotter_class_factory.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/morvane/zr_plotter_io_configuration.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_res_color_mem_settings.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/morvane/zr_std_boolean_custom_data.h"
#include "platform/morvane/zr_std_long_custom_data.h"
#include "platform/release/host_text.h"
#include "platform/win/text_encoding.h"

namespace lindram::host {
namespace {

// Holds the definition being changed and the file name already passed through shown_text, so every
// message from fail starts with the same printable prefix.
class Builder {
 public:
  Builder(ZR_Plotter_Definition& definition, std::string_view file)
      : m_definition(definition), m_file(shown_text(file)) {}

  // Never returns, so code after a failed check, such as source->get_name below, runs only with a
  // non-null pointer.
  [[noreturn]] void fail(int line, const std::string& what) const {
    throw Configuration_Error(m_file + ":" + std::to_string(line) + ": " + what);
  }

  void apply(const Host_Configuration& saved) {
    const auto capabilities = m_definition.get_plotter_capabilities();
    const auto configuration = m_definition.get_plotter_configuration();
    // Every step below needs both parts, so a missing part is reported once, with the file but no
    // line.
    if (!capabilities || !configuration) {
      throw Configuration_Error(m_file + ": the driver's definition has no configuration");
    }
    media(saved, *capabilities, *configuration);
    res_color_mem(saved, *capabilities, *configuration);
    output(saved, *configuration);
    custom_items(saved, *capabilities, *configuration);
  }

 private:
  void media(const Host_Configuration& saved, const ZR_Plotter_Capabilities& capabilities,
             ZR_Plotter_Configuration& configuration) const {
    // With no media setting saved, the media part of the configuration is neither changed nor
    // written back.
    if (!saved.media_source && !saved.media_size && !saved.copies) return;
    const auto current = configuration.get_media_configuration();
    // Starts from the current media configuration, or a default one, so unsaved fields keep their
    // values (copies, for example, when only a source is saved).
    ZR_Media_Configuration media = current ? *current : ZR_Media_Configuration();
    const auto offered = capabilities.get_media_capabilities();
    // Looked up from the current source name, so a size saved without a source is checked against
    // the source already configured.
    ZR_Smart_Pointer<ZR_Media_Source> source =
        offered ? offered->find_media_source(media.get_media_source_name().c_str()) : nullptr;
    if (saved.media_source) {
      source = offered ? offered->find_media_source(saved.media_source->value.c_str()) : nullptr;
      if (!source) {
        fail(saved.media_source->line,
             "the driver offers no media source \"" + utf8_of(saved.media_source->value) + "\"");
      }
      media.set_media_source_name(source->get_name().c_str());
      if (!saved.media_size) {
        // The source's own first size, as the capability defaults give for the first source.
        const auto first = source->get_media_size(0);
        // With no first size, the name is set empty and the printable bounds keep their previous
        // value.
        media.set_media_size_name(first ? first->get_name().c_str() : HT(""));
        if (first) media.set_printable_bounds(first->get_printable_bounds());
      }
    }
    if (saved.media_size) {
      // A null source, whether from missing media capabilities or an unknown current source, fails
      // the same way as an unknown size.
      const auto size = source ? source->find_media_size(saved.media_size->value.c_str()) : nullptr;
      if (!size) {
        fail(saved.media_size->line, "media source \"" + media.get_media_source_name().to_utf8() +
                                         "\" has no media size \"" +
                                         utf8_of(saved.media_size->value) + "\"");
      }
      media.set_media_size_name(size->get_name().c_str());
      media.set_printable_bounds(size->get_printable_bounds());
    }
    // Copies are taken as saved, with no check against the capabilities.
    if (saved.copies) media.set_copies(saved.copies->value);
    configuration.set_media_configuration(&media);
  }

  void res_color_mem(const Host_Configuration& saved, const ZR_Plotter_Capabilities& capabilities,
                     ZR_Plotter_Configuration& configuration) const {
    if (!saved.res_color_mem) return;
    const int index = saved.res_color_mem->value;
    const auto offered = capabilities.get_res_color_mem_capabilities();
    // get_entry decides whether the index is valid. The message adds get_entry_count, or 0 without
    // such capabilities, giving for example "entry 5 (it has 3)".
    const auto entry = offered ? offered->get_entry(index) : nullptr;
    if (!entry) {
      fail(saved.res_color_mem->line,
           "the driver has no resolution and colour entry " + std::to_string(index) + " (it has " +
               std::to_string(offered ? offered->get_entry_count() : 0) + ")");
    }
    const auto current = configuration.get_res_color_mem_configuration();
    ZR_ResColorMem_Configuration rcm = current ? *current : ZR_ResColorMem_Configuration();
    rcm.set_current_index(index);
    // The resolution index is reset to 0, and the settings are rebuilt from the chosen entry's
    // depth and its x and y resolution so that they match the new current index.
    rcm.set_resolution_index(0);
    const ZR_Resolution dpi = entry->get_resolution();
    const ZR_ResColorMem_Settings settings(entry->get_depth(), dpi.x, dpi.y);
    rcm.set_current_settings(&settings);
    configuration.set_res_color_mem_configuration(&rcm);
  }

  void output(const Host_Configuration& saved, ZR_Plotter_Configuration& configuration) const {
    if (!saved.output) return;
    const Output& target = saved.output->value;
    // A port target goes into the I/O configuration. Any other kind is a plot file name, stored in
    // the definition's shoebox instead.
    if (target.kind == Output_Kind::port) {
      const auto current = configuration.get_io_configuration();
      ZR_Plotter_IO_Configuration io = current ? *current : ZR_Plotter_IO_Configuration();
      io.set_port_name(target.target.c_str());
      configuration.set_io_configuration(&io);
      return;
    }
    const auto shoebox = m_definition.get_shoebox();
    const auto lindram = shoebox ? shoebox->get_lindram_shoebox() : nullptr;
    if (!lindram) fail(saved.output->line, "the driver's definition has no plot file setting");
    lindram->set_plot_file_name(target.target.c_str());
  }

  void custom_items(const Host_Configuration& saved, const ZR_Plotter_Capabilities& capabilities,
                    ZR_Plotter_Configuration& configuration) const {
    // Unlike the other steps, this one always runs and always writes the custom configuration
    // back, even when nothing is saved.
    const auto current = configuration.get_custom_configuration();
    ZR_Custom_Configurations items = current ? *current : ZR_Custom_Configurations();
    const auto offered = capabilities.get_custom_capabilities();
    // The kind is checked only when the driver declares the key; a key the driver does not know is
    // still added as a custom item.
    const auto set = [&](const host_string& key, Item_Kind kind, std::int32_t value, int line) {
      const auto capability = offered ? offered->find_capability(key.c_str()) : nullptr;
      const ZR_Custom_Kind wanted =
          kind == Item_Kind::Long ? ZR_Custom_Kind::Long : ZR_Custom_Kind::Boolean;
      if (capability && capability->get_kind() != wanted) {
        fail(line, "item " + utf8_of(key) + " is " +
                       (capability->get_kind() == ZR_Custom_Kind::Long ? "a long" : "a boolean") +
                       " for the driver");
      }
      // find_or_add_item reuses an existing item with the same key, so a later setting for a key
      // replaces an earlier one.
      const auto item = items.find_or_add_item(key.c_str());
      if (kind == Item_Kind::Long) {
        const ZR_Std_Long_Custom_Data data(value);
        item->set_config_value(&data);
      } else {
        // The boolean data is built from the same 32-bit value.
        const ZR_Std_Boolean_Custom_Data data(value);
        item->set_config_value(&data);
      }
    };
    // The model class is written first, as a Long item under model_class_item_key, ahead of the
    // saved items in their order.
    if (saved.model_class) {
      set(host_string(model_class_item_key), Item_Kind::Long, saved.model_class->value,
          saved.model_class->line);
    }
    for (const Saved_Item& item : saved.items) set(item.key, item.kind, item.value, item.line);
    configuration.set_custom_configuration(&items);
  }

  ZR_Plotter_Definition& m_definition;
  std::string m_file;
};

}  // namespace

ZR_Smart_Pointer<ZR_Plotter_Definition> load_definition(
    const ZR_Plotter_Class_Factory& factory, const ZR_Smart_Pointer<ZR_Error_Handler>& handler) {
  // The loader is owned here and freed on return; only the definition is handed back.
  const std::unique_ptr<ZR_Caps_Loader> loader(factory.ZD_Create_Caps_Loader(handler));
  ZR_Smart_Pointer<ZR_Plotter_Definition> definition(factory.ZD_Create_Plotter_Definition(handler));
  if (!loader || !definition) {
    throw Configuration_Error("the driver could not make its capability loader or definition");
  }
  // ZR_LOAD_ALL asks the loader for every capability; a false result becomes a
  // Configuration_Error.
  if (!loader->Load(definition, ZR_LOAD_ALL)) {
    throw Configuration_Error("the capability loader could not fill the plotter capabilities");
  }
  return definition;
}

void apply_configuration(ZR_Plotter_Definition& definition, const Host_Configuration& saved,
                         std::string_view file) {
  Builder(definition, file).apply(saved);
}

ZR_Smart_Pointer<ZR_Plotter_Definition> build_definition(const ZR_Plotter_Class_Factory& factory,
                                                         const Host_Configuration& saved,
                                                         std::string_view file) {
  ZR_Smart_Pointer<ZR_Plotter_Definition> definition =
      load_definition(factory, ZR_Smart_Pointer<ZR_Error_Handler>(new ZR_Error_Handler(nullptr)));
  apply_configuration(*definition, saved, file);
  return definition;
}

void take_custom_items(const ZR_Plotter_Definition& definition, Host_Configuration& saved) {
  const auto configuration = definition.get_plotter_configuration();
  const auto items = configuration ? configuration->get_custom_configuration() : nullptr;
  // With no configuration or no custom part, `saved` is left unchanged.
  if (!items) return;
  for (int i = 0; i < items->get_item_count(); ++i) {
    const auto item = items->get_item(i);
    const auto data = item ? item->get_config_value() : nullptr;
    // Items without a value are skipped, so they neither add nor clear anything in `saved`.
    if (!data) continue;
    const host_string key(item->get_key().view());
    if (key == model_class_item_key) {
      saved.model_class = Setting<std::int32_t>{data->get_value(), 0};
      continue;
    }
    const Item_Kind kind =
        data->get_kind() == ZR_Custom_Kind::Long ? Item_Kind::Long : Item_Kind::Boolean;
    saved.set_item(key, kind, data->get_value());
  }
}

}  // namespace lindram::host
