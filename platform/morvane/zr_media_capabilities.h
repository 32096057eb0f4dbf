// The media a plotter takes: its sources with their sizes, and the media descriptions.
#pragma once

#include <vector>

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_media_description.h"
#include "platform/morvane/zr_media_source.h"
#include "platform/morvane/zr_object_list.h"
#include "platform/release/host_text.h"

class MORVANE_API ZR_Media_Capabilities : public ZR_Object {
 public:
  ZR_Media_Capabilities() = default;
  // Copies every source, size and description; the copy's default description is the copy of
  // the original's.
  ZR_Media_Capabilities(const ZR_Media_Capabilities& other);
  ZR_Media_Capabilities& operator=(const ZR_Media_Capabilities&) = delete;
  ~ZR_Media_Capabilities() override;
  virtual ZR_Media_Capabilities* clone() const;

  // Append copies; throw the host's allocation error when one cannot be made.
  void add_media_source(const ZR_Media_Source& source);
  // `is_default` makes it the entry a search falls back on.
  void add_media_description(const ZR_Media_Description& description, bool is_default = false);

  int get_media_source_count() const noexcept { return static_cast<int>(m_sources.size()); }
  ZR_Smart_Pointer<ZR_Media_Source> get_media_source(int index) const;
  ZR_Smart_Pointer<ZR_Media_Source> find_media_source(const host_char* name) const;
  // The first media size of that name in any source, sources in order; empty when none.
  ZR_Smart_Pointer<ZR_Media_Size> find_media_size(const host_char* name) const;
  const ZR_Object_List<ZR_Media_Description>& get_media_descriptions() const noexcept {
    return m_descriptions;
  }

 private:
  std::vector<ZR_Smart_Pointer<ZR_Media_Source>> m_sources;
  ZR_Object_List<ZR_Media_Description> m_descriptions;
};
