// Reads an arbitrary advanced definitions text as the custom properties dialog would: validate
// it, take every paper record out of it into buffers of the working size, parse each record.
// A valid text must also give a complete record for every paper.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/definition_limits.h"
#include "settings/definition_text_reader.h"
#include "settings/paper_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lindram::settings;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int valid = CheckDefinitionText(text);

  static std::array<char, paper_record_buffer_size> record;
  for (int paper = 1; paper <= 16; ++paper) {
    for (const std::string_view resolution : {"dpi360", "dpi720"}) {
      record[0] = '\0';
      const int copied = ExtractPaperRecord(text, PaperTag(paper), resolution, record);
      Per_Paper_Settings values{};
      const int parsed = ParsePaperRecord(std::string_view(record.data()), values);
      if (valid == 1 && (copied != 0 || parsed != 1)) std::abort();
    }
  }
  return 0;
}
