// The host's class factory: every creator makes the host's standard object. Its caps loader
// creator answers null: only drivers know how to load their capabilities.
#pragma once

#include "platform/morvane/zr_plotter_class_factory.h"
#include "platform/release/host_text.h"

// A concrete factory whose creators are all const and which declares no data members; failure
// injection for tests lives in a file-level countdown, so it applies to every instance alike.
class MORVANE_API ZR_Std_Plotter_Class_Factory : public ZR_Plotter_Class_Factory {
 public:
  ZR_Std_Plotter_Class_Factory() = default;
  ~ZR_Std_Plotter_Class_Factory() override;

  // ZR_Plotter_Class_Factory
  ZR_Caps_Loader* ZD_Create_Caps_Loader(ZR_Smart_Pointer<ZR_Error_Handler> handler) const override;
  // These return the standard custom-data classes directly, so callers can use set_value without a
  // cast.
  ZR_Std_Long_Custom_Data* ZD_Create_Long_Custom_Data() const override;
  ZR_Std_Boolean_Custom_Data* ZD_Create_Boolean_Custom_Data() const override;
  ZR_Custom_Capability* ZD_Create_Custom_Capability() const override;
  ZR_Custom_Capabilities* ZD_Create_Custom_Capabilities() const override;
  ZR_Custom_Config_Item* ZD_Create_Custom_Config_Item() const override;
  ZR_Custom_Configurations* ZD_Create_Custom_Configurations() const override;
  ZR_InitTerm_Capabilities* ZD_Create_InitTerm_Capabilities() const override;
  ZR_InitTerm_Configuration* ZD_Create_InitTerm_Configuration() const override;
  ZR_Plotter_IO_Capabilities* ZD_Create_Plotter_IO_Capabilities() const override;
  ZR_Plotter_IO_Configuration* ZD_Create_Plotter_IO_Configuration() const override;
  // Takes the handler by value and moves it into the new ZR_Plotter_IO.
  ZR_Plotter_IO* ZD_Create_Plotter_IO(ZR_Smart_Pointer<ZR_Error_Handler> handler) const override;
  ZR_Linetype_Capabilities* ZD_Create_Linetype_Capabilities() const override;
  ZR_Media_Capabilities* ZD_Create_Media_Capabilities() const override;
  ZR_Media_Configuration* ZD_Create_Media_Configuration() const override;
  ZR_Model* ZD_Create_Model() const override;
  ZR_Family* ZD_Create_Family() const override;
  ZR_Meta_Capabilities* ZD_Create_Meta_Capabilities() const override;
  ZR_Pen_Capabilities* ZD_Create_Pen_Capabilities() const override;
  ZR_Pen_Configuration* ZD_Create_Pen_Configuration() const override;
  ZR_Raster_Capabilities* ZD_Create_Raster_Capabilities() const override;
  ZR_ResColorMem_Capabilities* ZD_Create_ResColorMem_Capabilities() const override;
  ZR_ResColorMem_Configuration* ZD_Create_ResColorMem_Configuration() const override;
  // The three names are declared here, but the definitions leave them unused and always build the
  // same standard object.
  ZR_Plotter_Capabilities* ZD_Create_Plotter_Capabilities(const host_char* driver,
                                                          const host_char* model,
                                                          const host_char* config) const override;
  ZR_Plotter_Configuration* ZD_Create_Plotter_Configuration(const host_char* driver,
                                                            const host_char* model,
                                                            const host_char* config) const override;
  // Like ZD_Create_Plotter_IO, passes the handler into the object it builds.
  ZR_Plotter_Definition* ZD_Create_Plotter_Definition(
      ZR_Smart_Pointer<ZR_Error_Handler> handler) const override;
  // The shoebox and the Lindram shoebox come from separate creators; the second is attached to the
  // first through set_lindram_shoebox.
  ZR_Shoebox* ZD_Create_Shoebox() const override;
  ZR_Lindram_Shoebox* ZD_Create_Lindram_Shoebox() const override;
};
