/*
 * The shoebox clone shares progress and output; the plot file name stays optional.
 */
#include "platform/morvane/zr_lindram_shoebox.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

ZR_Lindram_Shoebox::~ZR_Lindram_Shoebox() = default;

ZR_Lindram_Shoebox* ZR_Lindram_Shoebox::clone() const { return morvane::clone_or_null(*this); }

void ZR_Lindram_Shoebox::set_plot_file_name(const host_char* name) {
  // Null resets the optional, so the getter returns nullptr instead of an empty string.
  if (name == nullptr) {
    m_plot_file_name.reset();
  } else {
    m_plot_file_name.emplace(name);
  }
}
