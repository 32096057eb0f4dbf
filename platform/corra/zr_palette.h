// The host's 256-entry palette of 0xAARRGGBB colours. Copies share their colour data until one
// of them writes: the writer then takes a private copy first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/corra/zr_object.h"

class ZR_Color_Cube;

// One palette entry: the colour and how often it was written.
class CORRA_API ZR_Palette_Entry {
 public:
  std::uint32_t color() const noexcept { return m_color; }
  std::uint32_t write_count() const noexcept { return m_writes; }
  void set(std::uint32_t argb) noexcept {
    m_color = argb;
    ++m_writes;
  }
  ZR_Palette_Entry& operator=(std::uint32_t argb) noexcept {
    set(argb);
    return *this;
  }

 private:
  std::uint32_t m_color = 0;
  std::uint32_t m_writes = 0;
};

class CORRA_API ZR_Palette : public ZR_Object {
 public:
  static constexpr int size = 256;

  // Every entry 0 (transparent black).
  ZR_Palette();
  // Shares the other palette's data.
  ZR_Palette(const ZR_Palette& other);
  ZR_Palette& operator=(const ZR_Palette& other);
  ~ZR_Palette() override;

  // The entry at `index` (0 to 255) for writing: the data become this palette's own first.
  ZR_Palette_Entry& entry_helper(int index);
  void set_entry(int index, std::uint32_t argb) { entry_helper(index).set(argb); }
  const ZR_Palette_Entry& get_entry_data(int index) const;
  std::uint32_t get_entry(int index) const { return get_entry_data(index).color(); }

  // Writes the cube's colours from its first index on, one entry per colour, each as a write of
  // entry_helper. False, writing nothing, when the cube is not valid or does not fit the palette.
  bool install(const ZR_Color_Cube& cube);

  bool shares_data_with(const ZR_Palette& other) const noexcept { return m_data == other.m_data; }
  // Takes the next value of CORRA's change counter at every write to data this palette does
  // not share, so that whoever cached its colours can tell they are stale.
  std::uint64_t change_stamp() const noexcept;

 private:
  struct Data {
    std::array<ZR_Palette_Entry, size> entries{};
    std::uint64_t stamp = 0;
  };

  void make_data_private();

  std::shared_ptr<Data> m_data;
};
