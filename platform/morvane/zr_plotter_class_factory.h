// Makes every host object of a plotter configuration. The host asks a driver's factory; drivers
// derive from the standard one and replace the creators they need. Every creator answers a new
// object that the caller owns (allocated with ZR_Object's operator new), or null when it cannot
// be made.
#pragma once

#include "platform/corra/zr_error_handler.h"
#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/morvane_api.h"
#include "platform/release/host_text.h"

// Forward declarations are enough here because every creator answers a pointer, so callers include
// the headers of the types they actually use.
class ZR_Caps_Loader;
class ZR_Std_Long_Custom_Data;
class ZR_Std_Boolean_Custom_Data;
class ZR_Custom_Capability;
class ZR_Custom_Capabilities;
class ZR_Custom_Config_Item;
class ZR_Custom_Configurations;
class ZR_InitTerm_Capabilities;
class ZR_InitTerm_Configuration;
class ZR_Plotter_IO_Capabilities;
class ZR_Plotter_IO_Configuration;
class ZR_Plotter_IO;
class ZR_Linetype_Capabilities;
class ZR_Media_Capabilities;
class ZR_Media_Configuration;
class ZR_Model;
class ZR_Family;
class ZR_Meta_Capabilities;
class ZR_Pen_Capabilities;
class ZR_Pen_Configuration;
class ZR_Raster_Capabilities;
class ZR_ResColorMem_Capabilities;
class ZR_ResColorMem_Configuration;
class ZR_Plotter_Capabilities;
class ZR_Plotter_Configuration;
class ZR_Plotter_Definition;
class ZR_Shoebox;
class ZR_Lindram_Shoebox;

// The class is abstract: every creator is pure virtual, and only derived factories can be
// constructed because the constructor is protected.
class MORVANE_API ZR_Plotter_Class_Factory : public ZR_Object {
 public:
  // The destructor is virtual, so deleting a driver's factory through this base runs the derived
  // destructor.
  ~ZR_Plotter_Class_Factory() override;

  virtual ZR_Caps_Loader* ZD_Create_Caps_Loader(
      ZR_Smart_Pointer<ZR_Error_Handler> handler) const = 0;
  // These two make the typed custom data items, one holding a long value and one holding a
  // boolean.
  virtual ZR_Std_Long_Custom_Data* ZD_Create_Long_Custom_Data() const = 0;
  virtual ZR_Std_Boolean_Custom_Data* ZD_Create_Boolean_Custom_Data() const = 0;
  // Custom parts come in capability and configuration pairs, each as a single item and as a
  // collection.
  virtual ZR_Custom_Capability* ZD_Create_Custom_Capability() const = 0;
  virtual ZR_Custom_Capabilities* ZD_Create_Custom_Capabilities() const = 0;
  virtual ZR_Custom_Config_Item* ZD_Create_Custom_Config_Item() const = 0;
  virtual ZR_Custom_Configurations* ZD_Create_Custom_Configurations() const = 0;
  virtual ZR_InitTerm_Capabilities* ZD_Create_InitTerm_Capabilities() const = 0;
  virtual ZR_InitTerm_Configuration* ZD_Create_InitTerm_Configuration() const = 0;
  virtual ZR_Plotter_IO_Capabilities* ZD_Create_Plotter_IO_Capabilities() const = 0;
  virtual ZR_Plotter_IO_Configuration* ZD_Create_Plotter_IO_Configuration() const = 0;
  // The new channel reports its output failures through this handler; a ZR_Plotter_IO built with a
  // null handler reports nothing, because its report returns early.
  virtual ZR_Plotter_IO* ZD_Create_Plotter_IO(ZR_Smart_Pointer<ZR_Error_Handler> handler) const = 0;
  virtual ZR_Linetype_Capabilities* ZD_Create_Linetype_Capabilities() const = 0;
  virtual ZR_Media_Capabilities* ZD_Create_Media_Capabilities() const = 0;
  virtual ZR_Media_Configuration* ZD_Create_Media_Configuration() const = 0;
  virtual ZR_Model* ZD_Create_Model() const = 0;
  virtual ZR_Family* ZD_Create_Family() const = 0;
  virtual ZR_Meta_Capabilities* ZD_Create_Meta_Capabilities() const = 0;
  virtual ZR_Pen_Capabilities* ZD_Create_Pen_Capabilities() const = 0;
  virtual ZR_Pen_Configuration* ZD_Create_Pen_Configuration() const = 0;
  virtual ZR_Raster_Capabilities* ZD_Create_Raster_Capabilities() const = 0;
  virtual ZR_ResColorMem_Capabilities* ZD_Create_ResColorMem_Capabilities() const = 0;
  virtual ZR_ResColorMem_Configuration* ZD_Create_ResColorMem_Configuration() const = 0;
  // The three texts name the driver, the model and the configuration; the standard factory
  // does not use them.
  virtual ZR_Plotter_Capabilities* ZD_Create_Plotter_Capabilities(
      const host_char* driver, const host_char* model, const host_char* config) const = 0;
  // Takes the same three texts as the capabilities creator above.
  virtual ZR_Plotter_Configuration* ZD_Create_Plotter_Configuration(
      const host_char* driver, const host_char* model, const host_char* config) const = 0;
  // Objects from the capabilities and configuration creators can be handed to the new definition's
  // setters, which take them over, so the caller must not delete them afterwards.
  virtual ZR_Plotter_Definition* ZD_Create_Plotter_Definition(
      ZR_Smart_Pointer<ZR_Error_Handler> handler) const = 0;
  // ZR_Plotter_IO reaches the host's plot output through a shoebox's get_lindram_shoebox, so a
  // driver that replaces these creators changes where that stream is found.
  virtual ZR_Shoebox* ZD_Create_Shoebox() const = 0;
  virtual ZR_Lindram_Shoebox* ZD_Create_Lindram_Shoebox() const = 0;

 protected:
  // This is protected so that only derived factories can be made; the base has no data to
  // initialise.
  ZR_Plotter_Class_Factory() = default;
};
