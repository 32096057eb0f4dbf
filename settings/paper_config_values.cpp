/*
 * Holds the one process-wide set of paper config values and the current paper slot as plain
 * globals with getters and setters, and maps the eight values to and from a per-paper settings
 * record one column at a time through tables::at.
 */
#include "settings/paper_config_values.h"

#include "tables/per_paper_defaults.h"

namespace lindram::settings {
namespace {

using tables::at;
using tables::Paper_Setting;

// Zero until SetPaperConfigValues is first called.
Paper_Config_Values paper_config_values;
int current_paper_slot = 0;

}  // namespace

const Paper_Config_Values& PaperConfigValues() { return paper_config_values; }
void SetPaperConfigValues(const Paper_Config_Values& values) { paper_config_values = values; }

int CurrentPaperSlot() { return current_paper_slot; }
void SetCurrentPaperSlot(int slot) { current_paper_slot = slot; }

// The braces follow the field order of Paper_Config_Values, which differs from the record's column
// order, so each column is named rather than copied by position.
Paper_Config_Values PaperConfigOf(const tables::Per_Paper_Settings& record) {
  return {at(record, Paper_Setting::rolltension), at(record, Paper_Setting::feedoffset),
          at(record, Paper_Setting::inkdensity),  at(record, Paper_Setting::delaytime),
          at(record, Paper_Setting::pagedrying),  at(record, Paper_Setting::paperthick),
          at(record, Paper_Setting::vacuum),      at(record, Paper_Setting::gap)};
}

void PutPaperConfig(const Paper_Config_Values& values, tables::Per_Paper_Settings& record) {
  at(record, Paper_Setting::rolltension) = values.roll_tension;
  at(record, Paper_Setting::feedoffset) = values.feed_offset;
  at(record, Paper_Setting::inkdensity) = values.ink_density;
  at(record, Paper_Setting::delaytime) = values.delay_time;
  at(record, Paper_Setting::pagedrying) = values.page_drying;
  at(record, Paper_Setting::paperthick) = values.paper_thick;
  at(record, Paper_Setting::vacuum) = values.vacuum;
  at(record, Paper_Setting::gap) = values.gap;
}

// A null row from per_paper_defaults selects the value-initialised result.
Paper_Config_Values DefaultPaperConfig(int slot) {
  const tables::Per_Paper_Settings* row = tables::per_paper_defaults(slot);
  return row != nullptr ? PaperConfigOf(*row) : Paper_Config_Values{};
}

}  // namespace lindram::settings
