// The eight per-paper settings that the Paper Config dialog edits, and the paper slot of the
// paper shown, which its Reset To Defaults reads. One set per process, shared in turn by the
// custom properties dialog (which loads and stores them), the Paper Config dialog (which writes
// them only on its OK) and the next opening; all zero when the library is loaded.
#pragma once

#include <cstdint>

#include "tables/per_paper_settings.h"

namespace lindram::settings {

struct Paper_Config_Values {
  std::int32_t roll_tension = 0;  // Roll_Tension_List row
  std::int32_t feed_offset = 0;   // 0.01 %
  std::int32_t ink_density = 0;   // %
  std::int32_t delay_time = 0;    // drying per pass, 0.1 s
  std::int32_t page_drying = 0;   // drying per page, s
  std::int32_t paper_thick = 0;   // 0.1 mm
  std::int32_t vacuum = 0;        // suction step
  std::int32_t gap = 0;           // Platen_Gap_List row
  bool operator==(const Paper_Config_Values&) const = default;
};

const Paper_Config_Values& PaperConfigValues();
void SetPaperConfigValues(const Paper_Config_Values& values);

int CurrentPaperSlot();
void SetCurrentPaperSlot(int slot);

// The eight values of a paper record, and a record's columns set from them (gamma, bothway and
// mono are left alone).
Paper_Config_Values PaperConfigOf(const tables::Per_Paper_Settings& record);
void PutPaperConfig(const Paper_Config_Values& values, tables::Per_Paper_Settings& record);

// The defaults of a paper slot; a slot outside the table gives all zeros.
Paper_Config_Values DefaultPaperConfig(int slot);

}  // namespace lindram::settings
