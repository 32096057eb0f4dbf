// An image the renderer places with a DCI image action. The host keeps the image's record; the
// shared image refers to it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/corra/image_source.h"

// The host's image record. The first three fields are those of the 32-bit host's record (there at
// byte offsets 16, 32 and 40; here at 0, 8 and 12): a device reads them. The rest hold the
// pixels of an image drawn by the host's own routine (ZD_Standard_Draw_DCI_Image).
struct ZR_Image_Data {
  Image_Source* source = nullptr;  // converts 8-bit images band by band
  int32_t height = 0;              // rows
  int32_t bits_per_pixel = 0;
  int32_t width = 0;
  int32_t stride = 0;  // bytes from one row to the next, top row first
  // 32 bits a pixel: blue, green, red, alpha in this byte order; alpha 0 is transparent.
  const uint8_t* pixels = nullptr;
};

class ZR_Shared_Image {
 public:
  explicit ZR_Shared_Image(ZR_Image_Data* data) : m_data(data) {}
  ZR_Image_Data* get_image_data() const { return m_data; }

 private:
  ZR_Image_Data* m_data;
};

static_assert(offsetof(ZR_Image_Data, height) == 8 &&
              offsetof(ZR_Image_Data, bits_per_pixel) == 12);
