#include "platform/corra/zr_palette.h"

#include <atomic>
#include <cassert>

namespace {

// The graphics library's change counter, shared by every palette of the process.
std::atomic<std::uint64_t> change_counter{0};

}  // namespace

ZR_Palette::ZR_Palette() : m_data(std::make_shared<Data>()) {}

ZR_Palette::ZR_Palette(const ZR_Palette& other) : ZR_Object(other), m_data(other.m_data) {}

ZR_Palette& ZR_Palette::operator=(const ZR_Palette& other) {
  m_data = other.m_data;
  return *this;
}

ZR_Palette::~ZR_Palette() = default;

ZR_Palette_Entry& ZR_Palette::entry_helper(int index) {
  assert(index >= 0 && index < size);
  make_data_private();
  return m_data->entries[static_cast<std::size_t>(index)];
}

const ZR_Palette_Entry& ZR_Palette::get_entry_data(int index) const {
  assert(index >= 0 && index < size);
  return m_data->entries[static_cast<std::size_t>(index)];
}

std::uint64_t ZR_Palette::change_stamp() const noexcept { return m_data->stamp; }

void ZR_Palette::make_data_private() {
  if (m_data.use_count() > 1) {
    m_data = std::make_shared<Data>(*m_data);
  }
  m_data->stamp = change_counter.fetch_add(1) + 1;
}
