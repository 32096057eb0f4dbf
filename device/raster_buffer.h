#pragma once

#include <cstdint>
#include <memory>

#include "platform/ovra/data_model.h"
#include "platform/ovra/image.h"
#include "platform/ovra/image_context.h"

// The page the drawing callbacks render into: one image of the imaging library and a write
// context on it. The writers check no bounds; the imaging library ignores pixels outside the image.
class Raster_Buffer {
 public:
  Raster_Buffer() = default;
  virtual ~Raster_Buffer();

  Raster_Buffer(const Raster_Buffer&) = delete;
  Raster_Buffer& operator=(const Raster_Buffer&) = delete;

  // A cleared 8-bit page whose pixels index `colours`: 256 colours, alpha 255 in bits 24 to 31.
  void create_indexed_image(int32_t width, int32_t height, const uint32_t* colours);
  // A cleared page of pixel kind 0 (1 bit), 1 (8 bits) or 3 (32 bits); data type 3 is what
  // callers pass. The second kind is accepted and not used. Any other kind leaves no image.
  void create_image(int32_t width, int32_t height, int32_t kind, int32_t second_kind,
                    int32_t data_type);
  void release_image();

  void put1(int32_t x, int32_t y, uint32_t bit);
  void put8(int32_t x, int32_t y, uint32_t value);
  void put32(int32_t x, int32_t y, uint32_t value);
  void putRow(int32_t x, int32_t y, int32_t count, const void* data);
  void put8_row(int32_t x, int32_t y, int32_t count, const uint8_t* bytes);
  void put32_row(int32_t x, int32_t y, int32_t count, const uint32_t* values);

  [[nodiscard]] int32_t width() const { return m_width; }
  [[nodiscard]] int32_t height() const { return m_height; }
  // Null when the last create failed or the image was released.
  [[nodiscard]] Ovra::Image* image() const { return m_image.get(); }
  [[nodiscard]] Ovra::ImageContext* context() const { return m_context.get(); }

 private:
  // Builds the cleared image on m_model and lets go of the model (the image keeps a copy).
  void create_on_model();

  int32_t m_width = 0;
  int32_t m_height = 0;
  std::unique_ptr<Ovra::DataModel> m_model;  // set only inside a create
  std::unique_ptr<Ovra::Image> m_image;
  std::unique_ptr<Ovra::ImageContext> m_context;
};
