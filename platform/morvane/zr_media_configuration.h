// The configured medium: source, size, copies, printable bounds and media option.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_media_option.h"
#include "platform/morvane/zr_printable_bounds.h"
#include "platform/release/host_text.h"

class MORVANE_API ZR_Media_Configuration : public ZR_Object {
 public:
  // One copy and a media option with flag 0 (no option when its allocation failed).
  ZR_Media_Configuration();
  // Copies the media option too.
  ZR_Media_Configuration(const ZR_Media_Configuration& other);
  ZR_Media_Configuration& operator=(const ZR_Media_Configuration&) = delete;
  ~ZR_Media_Configuration() override;
  virtual ZR_Media_Configuration* clone() const;

  void set_media_source_name(const host_char* name) { m_source_name = name; }
  void set_media_size_name(const host_char* name) { m_size_name = name; }
  void set_copies(int copies) { m_copies = copies; }
  void set_printable_bounds(const ZR_Printable_Bounds& bounds) { m_bounds = bounds; }
  // Keeps a copy (null clears); throws the host's allocation error when it cannot be made.
  void set_media_option(const ZR_Media_Option* option);

  const ZR_String& get_media_source_name() const noexcept { return m_source_name; }
  const ZR_String& get_media_size_name() const noexcept { return m_size_name; }
  int get_copies() const noexcept { return m_copies; }
  const ZR_Printable_Bounds& get_printable_bounds() const noexcept { return m_bounds; }
  void get_printable_bounds(float& x_min, float& x_max, float& y_min, float& y_max) const;
  ZR_Smart_Pointer<ZR_Media_Option> get_media_option() const { return m_option; }

 private:
  ZR_String m_source_name;
  ZR_String m_size_name;
  int m_copies = 1;
  ZR_Printable_Bounds m_bounds;
  ZR_Smart_Pointer<ZR_Media_Option> m_option;
};
