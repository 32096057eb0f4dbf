#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/ovra/image_pixel.h"
#include "platform/ovra/ovra_api.h"

namespace Ovra {

class DataModel;
class ImageContext;
class RowReader;

namespace detail {
class Tile_Store;
}

// Where an image's memory goes; for diagnostics and measurements.
struct ImageStatistics {
  size_t untouchedTiles = 0;
  size_t uniformTiles = 0;
  size_t paletteTiles = 0;
  size_t fullTiles = 0;
  size_t tileBytes = 0;      // storage of the written tiles
  size_t reservedBytes = 0;  // blocks the image holds for its tiles
  size_t tableBytes = 0;     // tile headers
  size_t recordedBytes = 0;  // runs recorded and not yet in tiles, before statistics stored them
};

// The tile storage that the process keeps for the next image (see releaseCachedMemory).
struct CachedMemory {
  size_t keptBytes = 0;     // kept as it is
  size_t advisedBytes = 0;  // kept mapped; the system may take its memory back at any time
  size_t mappedBytes = 0;   // all tile storage of the process, in images or kept
};

// An in-memory image of 1, 8 or 32 bits a pixel, stored in square tiles of 2^tileSizeCode
// pixels; this library builds tiles of size code 5 (32 x 32 pixels). A tile that was never
// written takes no storage and reads as the clear value; written tiles are kept as compactly as
// their colours allow, and a page's memory follows what was drawn on it, not its area: a tile of
// one colour keeps only that colour; a tile of up to 16 colours keeps a palette and only the rows
// that were written into it, each row equal to the one above or below it once (rows of a
// scaled-up image repeat), while the rows not yet written keep the colour the tile had and take
// no palette entry; a tile whose rows all come to hold one colour (a filled area) goes back to
// keeping only that colour. Other tiles keep every pixel. In 8- and 32-bit images, runs of one
// colour (and single pixels) are first recorded, a few bytes a run, for each row of tiles, and
// applied over the tiles' pixels as rows are read; a row of tiles stores what it recorded in its
// tiles once a run of several colours is written there (and from then on takes every write into
// them), when the clear value changes, when statistics are taken, or when its record grows large.
// An image whose model, pixel, size or tile size code it cannot store, or whose tile table cannot
// be allocated, has no internal representation: isValid() answers false, it gives no context or
// reader, and it ignores clear.
//
// An image, its contexts and its readers belong to one thread at a time: nothing in them is
// locked. Only the storage kept between images (releaseCachedMemory) is shared, and locked.
// Destroy contexts and readers before their image; one that outlives it is cut loose, in every
// build: its writes are ignored and it reads no rows.
//
// Sizes: at most 2^24 tiles, about 17 gigapixels (for example 536,870,912 x 32), and a tile
// table of at most 256 MiB, which is reserved at once but committed only where tiles are
// written. The first written tile of a process, or after releaseCachedMemory, maps a block of
// 32 MiB of tile storage and, where the system gives huge pages, touches a 2 MiB huge page of
// it, however small the image.
//
// Running out of memory: nothing the library offers throws, except constructors, which throw
// std::bad_alloc as `new` does when the object itself cannot be made. Image::create gives no
// image, createContext and createRowReader give none, and a write that cannot get storage for its
// tile (or for what it recorded, when that goes into the tiles) leaves the image invalid (isValid()
// answers false from then on; later writes are ignored, no new context or reader is given, and
// clear() still hands the storage back).
class OVRA_API Image {
 public:
  // As the constructor, but gives no image when the image object cannot be allocated.
  [[nodiscard]] static std::unique_ptr<Image> create(int32_t width, int32_t height,
                                                     const DataModel& model,
                                                     const ImagePixel& initial,
                                                     int32_t tileSizeCode);

  // Copies the model; every pixel starts as `initial`, which is also the first clear value.
  Image(int32_t width, int32_t height, const DataModel& model, const ImagePixel& initial,
        int32_t tileSizeCode);
  ~Image();

  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  [[nodiscard]] int32_t width() const { return m_width; }
  [[nodiscard]] int32_t height() const { return m_height; }
  [[nodiscard]] int32_t tileSizeCode() const { return m_tile_size_code; }
  [[nodiscard]] const DataModel& model() const { return *m_model; }
  // False for an image without an internal representation, and for one that ran out of
  // storage: a write that could not get storage for its tile left a pixel unwritten.
  [[nodiscard]] bool isValid() const;

  [[nodiscard]] const ImagePixel& clearValue() const { return m_clear_value; }
  // Sets the value clear() gives every pixel; tiles that were never written read as it at once.
  void setClearValue(const ImagePixel& value);
  // Sets every pixel to the clear value and lets go of the storage of all written tiles.
  void clear();

  // A write context. Access 1 (write) is the only access; the mode is accepted and not used.
  // Gives none for another access or an image that is not valid.
  [[nodiscard]] std::unique_ptr<ImageContext> createContext(int32_t access, int32_t mode);

  // A reader of the rows of the rectangle (x, y, width, height), top row first. Flags must be
  // 0. Gives none for a rectangle that is empty or not inside the image, or an image that is
  // not valid. Not const: the image keeps track of its readers.
  [[nodiscard]] std::unique_ptr<RowReader> createRowReader(int32_t x, int32_t y, int32_t width,
                                                           int32_t height, int32_t flags);

  // Stores what the image recorded in its tiles first, so that the figures are the tiles'.
  [[nodiscard]] ImageStatistics statistics() const;

  // Hands the tile storage that images have let go of back to the system. Until then the
  // process keeps it for the next image, so that the next page starts on warm memory: up to
  // 64 MiB as it is, the rest handed to the system with MADV_FREE, which takes it back when it
  // needs memory (resident-memory figures count it until then). The host calls this when a plot
  // ends.
  static void releaseCachedMemory();
  [[nodiscard]] static CachedMemory cachedMemory();

 private:
  int32_t m_width;
  int32_t m_height;
  int32_t m_tile_size_code;
  std::unique_ptr<DataModel> m_model;
  ImagePixel m_clear_value;
  std::unique_ptr<detail::Tile_Store> m_store;
};

}  // namespace Ovra
