/*
 * Creates the host's standard plotter objects with new, one creator per type, and gives tests a
 * single switch that makes creation fail. The anonymous creation_failure countdown is shared by
 * every creator and every factory instance. fail_factory_creation arms it, and each creator except
 * the caps loader consults it before allocating, returning null when it fails. Creators that take
 * an error handler move it into the new object, while those taking driver, model and config names
 * ignore them.
 */
#include "platform/morvane/zr_std_plotter_class_factory.h"

#include <utility>

#include "platform/morvane/testing.h"
#include "platform/morvane/zr_caps_loader.h"
#include "platform/morvane/zr_custom_capabilities.h"
#include "platform/morvane/zr_custom_capability.h"
#include "platform/morvane/zr_custom_config_item.h"
#include "platform/morvane/zr_custom_configurations.h"
#include "platform/morvane/zr_family.h"
#include "platform/morvane/zr_init_term_capabilities.h"
#include "platform/morvane/zr_init_term_configuration.h"
#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_linetype_capabilities.h"
#include "platform/morvane/zr_media_capabilities.h"
#include "platform/morvane/zr_media_configuration.h"
#include "platform/morvane/zr_meta_capabilities.h"
#include "platform/morvane/zr_model.h"
#include "platform/morvane/zr_pen_capabilities.h"
#include "platform/morvane/zr_pen_configuration.h"
#include "platform/morvane/zr_plotter_io.h"
#include "platform/morvane/zr_plotter_io_capabilities.h"
#include "platform/morvane/zr_plotter_io_configuration.h"
#include "platform/morvane/zr_raster_capabilities.h"
#include "platform/morvane/zr_res_color_mem_capabilities.h"
#include "platform/morvane/zr_res_color_mem_configuration.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/morvane/zr_std_boolean_custom_data.h"
#include "platform/morvane/zr_std_long_custom_data.h"
#include "platform/morvane/zr_std_plotter_capabilities.h"
#include "platform/morvane/zr_std_plotter_configuration.h"
#include "platform/morvane/zr_std_plotter_definition.h"
#include "platform/release/host_text.h"
#include "platform/win/failure_countdown.h"

namespace {

// Fails the creator call the tests name.
win::Failure_Countdown creation_failure;

}  // namespace

namespace morvane::testing {

// Because creation_failure is one file-level object, arming it affects whichever creator consults
// it, whatever the object type or factory instance.
void fail_factory_creation(int nth) { creation_failure.arm(nth); }

}  // namespace morvane::testing

ZR_Std_Plotter_Class_Factory::~ZR_Std_Plotter_Class_Factory() = default;

// Only a driver knows how to load its capabilities.
ZR_Caps_Loader* ZR_Std_Plotter_Class_Factory::ZD_Create_Caps_Loader(
    ZR_Smart_Pointer<ZR_Error_Handler>) const {
  // The handler is ignored and creation_failure is never consulted, so a caps loader request
  // cannot be made to fail this way and does not touch the countdown.
  return nullptr;
}

ZR_Std_Long_Custom_Data* ZR_Std_Plotter_Class_Factory::ZD_Create_Long_Custom_Data() const {
  // Checked before new, so a forced failure allocates nothing; every creator below repeats this
  // guard-then-allocate pattern.
  if (creation_failure.fails()) return nullptr;
  // The long and boolean custom data are returned as their concrete standard types rather than as
  // a base pointer.
  return new ZR_Std_Long_Custom_Data;
}

ZR_Std_Boolean_Custom_Data* ZR_Std_Plotter_Class_Factory::ZD_Create_Boolean_Custom_Data() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Std_Boolean_Custom_Data;
}

ZR_Custom_Capability* ZR_Std_Plotter_Class_Factory::ZD_Create_Custom_Capability() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Custom_Capability;
}

ZR_Custom_Capabilities* ZR_Std_Plotter_Class_Factory::ZD_Create_Custom_Capabilities() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Custom_Capabilities;
}

ZR_Custom_Config_Item* ZR_Std_Plotter_Class_Factory::ZD_Create_Custom_Config_Item() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Custom_Config_Item;
}

ZR_Custom_Configurations* ZR_Std_Plotter_Class_Factory::ZD_Create_Custom_Configurations() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Custom_Configurations;
}

ZR_InitTerm_Capabilities* ZR_Std_Plotter_Class_Factory::ZD_Create_InitTerm_Capabilities() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_InitTerm_Capabilities;
}

ZR_InitTerm_Configuration* ZR_Std_Plotter_Class_Factory::ZD_Create_InitTerm_Configuration() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_InitTerm_Configuration;
}

ZR_Plotter_IO_Capabilities* ZR_Std_Plotter_Class_Factory::ZD_Create_Plotter_IO_Capabilities()
    const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Plotter_IO_Capabilities;
}

ZR_Plotter_IO_Configuration* ZR_Std_Plotter_Class_Factory::ZD_Create_Plotter_IO_Configuration()
    const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Plotter_IO_Configuration;
}

ZR_Plotter_IO* ZR_Std_Plotter_Class_Factory::ZD_Create_Plotter_IO(
    ZR_Smart_Pointer<ZR_Error_Handler> handler) const {
  if (creation_failure.fails()) return nullptr;
  // The handler is moved into the new object; on a forced failure it is dropped when the by-value
  // parameter is destroyed at return.
  return new ZR_Plotter_IO(std::move(handler));
}

ZR_Linetype_Capabilities* ZR_Std_Plotter_Class_Factory::ZD_Create_Linetype_Capabilities() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Linetype_Capabilities;
}

ZR_Media_Capabilities* ZR_Std_Plotter_Class_Factory::ZD_Create_Media_Capabilities() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Media_Capabilities;
}

ZR_Media_Configuration* ZR_Std_Plotter_Class_Factory::ZD_Create_Media_Configuration() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Media_Configuration;
}

ZR_Model* ZR_Std_Plotter_Class_Factory::ZD_Create_Model() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Model;
}

ZR_Family* ZR_Std_Plotter_Class_Factory::ZD_Create_Family() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Family;
}

ZR_Meta_Capabilities* ZR_Std_Plotter_Class_Factory::ZD_Create_Meta_Capabilities() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Meta_Capabilities;
}

ZR_Pen_Capabilities* ZR_Std_Plotter_Class_Factory::ZD_Create_Pen_Capabilities() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Pen_Capabilities;
}

ZR_Pen_Configuration* ZR_Std_Plotter_Class_Factory::ZD_Create_Pen_Configuration() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Pen_Configuration;
}

ZR_Raster_Capabilities* ZR_Std_Plotter_Class_Factory::ZD_Create_Raster_Capabilities() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Raster_Capabilities;
}

ZR_ResColorMem_Capabilities* ZR_Std_Plotter_Class_Factory::ZD_Create_ResColorMem_Capabilities()
    const {
  if (creation_failure.fails()) return nullptr;
  // The capabilities start with an empty entry list; entries are then added with add_entry.
  return new ZR_ResColorMem_Capabilities;
}

ZR_ResColorMem_Configuration* ZR_Std_Plotter_Class_Factory::ZD_Create_ResColorMem_Configuration()
    const {
  if (creation_failure.fails()) return nullptr;
  // A configuration made here starts at entry 0 and resolution 0, with settings from its own
  // constructor's new.
  return new ZR_ResColorMem_Configuration;
}

ZR_Plotter_Capabilities* ZR_Std_Plotter_Class_Factory::ZD_Create_Plotter_Capabilities(
    const host_char*, const host_char*, const host_char*) const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Std_Plotter_Capabilities;
}

ZR_Plotter_Configuration* ZR_Std_Plotter_Class_Factory::ZD_Create_Plotter_Configuration(
    const host_char*, const host_char*, const host_char*) const {
  // As above, the names are ignored and a default-built standard configuration is returned.
  if (creation_failure.fails()) return nullptr;
  return new ZR_Std_Plotter_Configuration;
}

ZR_Plotter_Definition* ZR_Std_Plotter_Class_Factory::ZD_Create_Plotter_Definition(
    ZR_Smart_Pointer<ZR_Error_Handler> handler) const {
  if (creation_failure.fails()) return nullptr;
  // Moves handler into the definition; as in ZD_Create_Plotter_IO, a forced failure returns null
  // before the handler is used.
  return new ZR_Std_Plotter_Definition(std::move(handler));
}

ZR_Shoebox* ZR_Std_Plotter_Class_Factory::ZD_Create_Shoebox() const {
  if (creation_failure.fails()) return nullptr;
  return new ZR_Shoebox;
}

ZR_Lindram_Shoebox* ZR_Std_Plotter_Class_Factory::ZD_Create_Lindram_Shoebox() const {
  if (creation_failure.fails()) return nullptr;
  // Made separately from ZD_Create_Shoebox; it is attached through
  // ZR_Shoebox::set_lindram_shoebox, which stores a copy_of result rather than this pointer.
  return new ZR_Lindram_Shoebox;
}
