// The input/output features of a plotter, as pairs of a kind and a value.
#pragma once

#include <vector>

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"

struct ZR_IO_Entry {
  int kind = 0;
  int value = 0;
  bool operator==(const ZR_IO_Entry&) const = default;
};

class MORVANE_API ZR_Plotter_IO_Capabilities : public ZR_Object {
 public:
  ZR_Plotter_IO_Capabilities() = default;
  ZR_Plotter_IO_Capabilities(const ZR_Plotter_IO_Capabilities&) = default;
  ~ZR_Plotter_IO_Capabilities() override;
  virtual ZR_Plotter_IO_Capabilities* clone() const;

  // Entries keep the order they were added in; a pair added twice is there twice.
  void add_io_entry(int kind, int value) { m_entries.push_back({kind, value}); }
  const std::vector<ZR_IO_Entry>& get_io_entries() const noexcept { return m_entries; }
  bool has_io_entry(int kind, int value) const;

 private:
  std::vector<ZR_IO_Entry> m_entries;
};
