/*
 * Prints what a driver reports about itself. `describe` loads the driver library and takes its
 * class factory. `describe_definition` has that factory make a capability loader and a plotter
 * definition that share one error handler, loads the capabilities into the definition, and prints
 * the meta capabilities and then the plotter capabilities as `name: value` lines. Each step that
 * fails writes one message to `errors` and gives exit status 1. Anything thrown while the
 * definition is built, loaded or printed is reported through `print_current_host_error`, also with
 * status 1.
 */
#include "host/describe.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "host/driver_library.h"
#include "host/error_report.h"
#include "host/shown_text.h"
#include "platform/corra/zr_error_handler.h"
#include "platform/corra/zr_exception.h"
#include "platform/morvane/zr_caps_loader.h"
#include "platform/morvane/zr_family.h"
#include "platform/morvane/zr_media_capabilities.h"
#include "platform/morvane/zr_media_source.h"
#include "platform/morvane/zr_model.h"
#include "platform/morvane/zr_plotter_class_factory.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/morvane/zr_res_color_mem.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"
#include "platform/win/text_encoding.h"

namespace lindram::host {

namespace {

std::string utf8(const ZR_String& text) { return text.to_utf8(); }

void print_meta_capabilities(const ZR_Meta_Capabilities& meta, std::ostream& out) {
  out << "driver path: " << utf8(meta.get_driver_path()) << '\n'
      << "driver version: " << utf8(meta.get_driver_version()) << '\n'
      << "maker suffix: " << utf8(meta.get_maker_suffix()) << '\n';
  // The family and the model are optional; when the definition has none, their lines are left out
  // rather than printed empty.
  if (const auto family = meta.get_family()) {
    out << "family name: " << utf8(family->get_family_name()) << '\n'
        << "family info: " << utf8(family->get_family_info()) << '\n';
  }
  if (const auto model = meta.get_model()) {
    out << "model name: " << utf8(model->get_model_name()) << '\n'
        << "model info: " << utf8(model->get_model_info()) << '\n'
        << "driver locale: " << utf8(model->get_driver_locale()) << '\n'
        << "operating system: " << utf8(model->get_os_version()) << '\n';
  }
}

void print_capabilities(const ZR_Plotter_Capabilities& caps, std::ostream& out) {
  if (const auto media = caps.get_media_capabilities()) {
    std::ostringstream names;
    for (int i = 0; i < media->get_media_source_count(); ++i) {
      // The separator goes before every name but the first, so sources A and B give "media
      // sources: A, B".
      names << (i == 0 ? "" : ", ") << utf8(media->get_media_source(i)->get_name());
    }
    out << "media sources: " << names.str() << '\n';
    // A second pass over the same sources prints one line each: the source's name, how many media
    // sizes it has, and its caption.
    for (int i = 0; i < media->get_media_source_count(); ++i) {
      const auto source = media->get_media_source(i);
      out << "media sizes " << utf8(source->get_name()) << ": " << source->get_media_size_count()
          << " (" << utf8(source->get_caption()) << ")\n";
    }
  }
  if (const auto rcm = caps.get_res_color_mem_capabilities()) {
    std::ostringstream resolutions;
    std::ostringstream colours;
    // Resolutions are printed once each, in the order first met; the linear search is over the few
    // distinct values seen so far. For entries at 300x300, 600x600 and 300x300 this gives "300x300
    // dpi, 600x600 dpi", while the colour options list all three entries.
    std::vector<ZR_Resolution> seen;
    for (int i = 0; i < rcm->get_entry_count(); ++i) {
      const auto entry = rcm->get_entry(i);
      const ZR_Resolution dpi = entry->get_resolution();
      if (std::find(seen.begin(), seen.end(), dpi) == seen.end()) {
        resolutions << (seen.empty() ? "" : ", ") << dpi.x << 'x' << dpi.y << " dpi";
        seen.push_back(dpi);
      }
      // Every entry gives a colour option, so the separator is keyed on the index; resolutions key
      // theirs on `seen` instead, because some entries add none.
      colours << (i == 0 ? "" : ", ") << utf8(entry->get_caption()) << " (depth "
              << entry->get_depth() << ", colour system " << entry->get_color_system() << ')';
    }
    out << "resolutions: " << resolutions.str() << '\n'
        << "colour options: " << colours.str() << '\n';
  }
}

int describe_definition(const ZR_Plotter_Class_Factory& factory, std::ostream& out,
                        std::ostream& errors) {
  // The loader and the definition are made with this one handler. `handler` and `definition` are
  // held in the library's smart pointer; the loader is held in a `unique_ptr` and deleted when
  // this function returns.
  const ZR_Smart_Pointer<ZR_Error_Handler> handler(new ZR_Error_Handler(nullptr));
  const std::unique_ptr<ZR_Caps_Loader> loader(factory.ZD_Create_Caps_Loader(handler));
  const ZR_Smart_Pointer<ZR_Plotter_Definition> definition(
      factory.ZD_Create_Plotter_Definition(handler));
  // Either object may come back null, and nothing can be loaded without both.
  if (!loader || !definition) {
    errors << "the driver could not make its capability loader or plotter definition\n";
    return 1;
  }
  // A false result from `Load` ends the description with status 1; nothing has been printed to
  // `out` at this point.
  if (!loader->Load(definition, ZR_LOAD_ALL)) {
    errors << "the capability loader could not fill the plotter capabilities\n";
    return 1;
  }
  print_meta_capabilities(*definition->get_meta_capabilities(), out);
  print_capabilities(*definition->get_plotter_capabilities(), out);
  return 0;
}

}  // namespace

int describe(const std::u16string& driver_path, std::ostream& out, std::ostream& errors) {
  const auto library = Driver_Library::load(driver_path);
  if (!library) {
    errors << "cannot load the driver " << shown_text(win::to_utf8(driver_path)) << '\n';
    return 1;
  }
  const auto factory = library->create_class_factory();
  if (!factory) {
    errors << "the driver exports no class factory\n";
    return 1;
  }
  // Only the definition's work is guarded. Any exception type is caught and reported, and control
  // then falls through to status 1.
  try {
    return describe_definition(*factory, out, errors);
  } catch (...) {
    print_current_host_error(errors);
  }
  return 1;
}

}  // namespace lindram::host
