// The host program's part of a shoebox: default folder, plot file, the plot's progress and its
// output stream.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_string.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_plot_output.h"
#include "platform/morvane/zr_progress.h"
#include "platform/release/host_text.h"

class MORVANE_API ZR_Lindram_Shoebox : public ZR_Object {
 public:
  ZR_Lindram_Shoebox() = default;
  // The copy refers to the same progress object and plot output.
  ZR_Lindram_Shoebox(const ZR_Lindram_Shoebox&) = default;
  ~ZR_Lindram_Shoebox() override;
  virtual ZR_Lindram_Shoebox* clone() const;

  void set_default_folder(const host_char* folder) { m_default_folder = folder; }
  const ZR_String& get_default_folder() const noexcept { return m_default_folder; }

  // Null (no plot file: the output goes to the configured port) unless a name was set; null
  // clears it.
  void set_plot_file_name(const host_char* name);
  const host_char* get_plot_file_name() const noexcept {
    return m_plot_file_name ? m_plot_file_name->c_str() : nullptr;
  }

  // Not owned; null when the host gave none.
  void set_progress(ZR_Progress* progress) noexcept { m_progress = progress; }
  ZR_Progress* get_progress() const noexcept { return m_progress; }

  // The plot's output stream, shared by the output channels of the plot's devices; null when
  // the host gave none (each channel then makes its own).
  void set_plot_output(std::shared_ptr<ZR_Plot_Output> output) {
    m_plot_output = std::move(output);
  }
  const std::shared_ptr<ZR_Plot_Output>& get_plot_output() const noexcept { return m_plot_output; }

 private:
  ZR_String m_default_folder;
  std::optional<ZR_String> m_plot_file_name;
  ZR_Progress* m_progress = nullptr;
  std::shared_ptr<ZR_Plot_Output> m_plot_output;
};
