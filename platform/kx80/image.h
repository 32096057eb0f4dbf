#pragma once

#include <cstdint>
#include <memory>

#include "platform/kx80/kx80_api.h"

namespace Ovra {
class Image;
}

namespace KX80 {

class ImageContext;
class RowReader;

// The older image engine library of host generation 8: one in-memory image of 1, 8 or 32 bits
// a pixel, made cleared (every pixel 0). It keeps its pixels in the same 32 x 32 pixel tiles as
// the imaging library, so a page costs the same here as there.
//
// Nothing the library offers throws. Running out of memory gives no image, context or reader,
// or, mid-page, an image whose validity query answers false from then on. An image, its contexts
// and its readers belong to one thread; a context or reader that outlives its image does nothing.
class KX80_API Image {
 public:
  // A cleared image of 1 or 32 bits a pixel; none for another depth or without memory.
  [[nodiscard]] static std::unique_ptr<Image> create(int32_t width, int32_t height, int32_t bits);
  // A cleared 8-bit image whose pixels index `colours`: 256 colours, 0xAABBGGRR.
  [[nodiscard]] static std::unique_ptr<Image> createIndexed(int32_t width, int32_t height,
                                                            const uint32_t* colours);
  ~Image();

  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  [[nodiscard]] int32_t width() const;
  [[nodiscard]] int32_t height() const;
  [[nodiscard]] int32_t bits() const;
  // Colour `index` of an 8-bit image's palette as it was given; 0 for other images and indexes.
  [[nodiscard]] uint32_t paletteColour(int32_t index) const;
  // False for an image the library could not lay out (too large), and for one that ran out of
  // storage while it was written: a pixel was left unwritten.
  [[nodiscard]] bool isValid() const;

  // Sets every pixel back to 0 and lets go of the storage of the written tiles.
  void clear();

  // A write context; none for an image that is not valid.
  [[nodiscard]] std::unique_ptr<ImageContext> createContext();
  // A reader of the rows of the rectangle (x, y, width, height), top row first; none for a
  // rectangle that is empty or not inside the image, or an image that is not valid.
  [[nodiscard]] std::unique_ptr<RowReader> createRowReader(int32_t x, int32_t y, int32_t width,
                                                           int32_t height);

  // The process keeps the tile storage of released images for the next one; this hands it back
  // to the system. The host calls it when a plot ends.
  static void releaseCachedMemory();

 private:
  explicit Image(std::unique_ptr<Ovra::Image> image);

  std::unique_ptr<Ovra::Image> m_image;
};

}  // namespace KX80
