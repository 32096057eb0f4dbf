/*
 * Builds the canonical definitions text by walking both resolutions and all sixteen papers in a
 * fixed order. For each paper it asks a value source for the record and formats it as one line
 * between the paper's tags. The default text takes its values from the per-paper default table.
 * The rewritten text starts from those defaults and lays over them whatever ParsePaperRecord can
 * read from each paper's record buffer.
 */
#include "settings/definition_text_builder.h"

#include <string_view>

#include "settings/definition_text_reader.h"
#include "settings/paper_record.h"
#include "settings/paper_record_buffers.h"
#include "settings/tag_scanner.h"
#include "tables/per_paper_defaults.h"

namespace lindram::settings {
namespace {

constexpr int colour_papers = 10;

struct Paper_Place {
  int index;       // row of the mk paper list of the mode
  int color_mode;  // 1 colour, 0 monochrome
};

constexpr Paper_Place place_of(int paper) {
  // Papers 1 to 10 map to colour rows 0 to 9 and papers 11 to 16 to monochrome rows 0 to 5; paper
  // 11, say, gives index 0 in mode 0.
  return paper <= colour_papers ? Paper_Place{paper - 1, 1} : Paper_Place{paper - 11, 0};
}

constexpr double dpi_of(Record_Resolution resolution) {
  return resolution == Record_Resolution::dpi360 ? 360.0 : 720.0;
}

Per_Paper_Settings defaults_of(int paper, Record_Resolution resolution) {
  const Paper_Place place = place_of(paper);
  const auto* row = tables::per_paper_defaults(
      GetPaperSlot(place.index, dpi_of(resolution), 0, place.color_mode));
  // A paper with no default row gets a zero-filled record.
  return row != nullptr ? *row : Per_Paper_Settings{};
}

template <typename Values_Of>
std::string lay_out(Values_Of values_of) {
  std::string text = "<tarvo>\n";
  for (const auto resolution : {Record_Resolution::dpi360, Record_Resolution::dpi720}) {
    const std::string_view section = resolution == Record_Resolution::dpi360 ? "dpi360" : "dpi720";
    text.append("  <").append(section).append(">\n");
    for (int paper = 1; paper <= paper_record_papers; ++paper) {
      const std::string tag = PaperTag(paper);
      text.append("    <").append(tag).append(">\n");
      text.append("      ").append(FormatPaperRecord(values_of(paper, resolution))).append("\n");
      text.append("    </").append(tag).append(">\n");
    }
    text.append("  </").append(section).append(">\n");
  }
  text += "</tarvo>\n";
  return text;
}

}  // namespace

std::string MakeDefaultDefinitionText() { return lay_out(defaults_of); }

std::string MakeRewrittenDefinitionText() {
  return lay_out([](int paper, Record_Resolution resolution) {
    Per_Paper_Settings values = defaults_of(paper, resolution);
    // The parse fills only the values it reads, so any it lacks keep the defaults set just above.
    ParsePaperRecord(TextIn(PaperRecordBuffer(paper, resolution)), values);
    return values;
  });
}

}  // namespace lindram::settings
