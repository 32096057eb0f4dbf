// A media source (roll, cut sheet...) and the media sizes it offers, in order.
#pragma once

#include <vector>

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_media_size.h"
#include "platform/release/host_text.h"

class MORVANE_API ZR_Media_Source : public ZR_Object {
 public:
  ZR_Media_Source() = default;
  ZR_Media_Source(const host_char* name, const host_char* caption)
      : m_name(name), m_caption(caption) {}
  // Copies the sizes too.
  ZR_Media_Source(const ZR_Media_Source& other);
  ZR_Media_Source& operator=(const ZR_Media_Source&) = delete;
  ~ZR_Media_Source() override;
  virtual ZR_Media_Source* clone() const;

  void set_name(const host_char* name) { m_name = name; }
  void set_caption(const host_char* caption) { m_caption = caption; }
  // Appends a copy; throws the host's allocation error when it cannot be made.
  void add_media_size(const ZR_Media_Size& size);

  const ZR_String& get_name() const noexcept { return m_name; }
  const ZR_String& get_caption() const noexcept { return m_caption; }
  int get_media_size_count() const noexcept { return static_cast<int>(m_sizes.size()); }
  // Empty for an index outside the list.
  ZR_Smart_Pointer<ZR_Media_Size> get_media_size(int index) const;
  // The first size of that name; empty when there is none.
  ZR_Smart_Pointer<ZR_Media_Size> find_media_size(const host_char* name) const;

 private:
  ZR_String m_name;
  ZR_String m_caption;
  std::vector<ZR_Smart_Pointer<ZR_Media_Size>> m_sizes;
};
