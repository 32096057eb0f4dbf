// Every field of every record, with its offset in the 32-bit layout that the maker documents and
// its offset in this build. The trace decodes the records through these tables; a 32-bit
// compile of this header proves that the two offsets agree there. Built-in types only.
#pragma once

#include "platform/engine/engine_api.h"

namespace engine {

// Says how the trace reads and prints a field. Every kind from record on reads a pointer, whose
// width is the build's, so fields of those kinds are where the two offsets can part.
enum class Field_Kind : unsigned char {
  u16,
  i32,
  hex32,      // flags, shown in hexadecimal
  i32_array,  // `count` int32 in a row
  record,     // pointer to the record `target` (an index into records), or null
  text,       // pointer to 8-bit text whose length the next field gives
  path,       // pointer to zero-terminated 8-bit text
  path_list,  // pointer to a null-terminated list of paths
  function,   // function pointer
  pixels,     // pointer to band pixels
};

// One row of a record's table. The trace reads the value at offset but prints offset32, so a line
// names the same position in any build.
struct Field {
  const char* name;
  unsigned offset32;
  Field_Kind kind;
  // Filled from the compiler's offsetof by ENGINE_FIELD.
  unsigned offset;  // in this build
  // Read only for i32_array: the trace reads element k at offset + 4 × k.
  int count = 1;
  // A Record_Index that only record fields use; for every other kind it stays -1 and the trace
  // never reads it.
  int target = -1;
};

struct Record_Layout {
  const char* name;
  unsigned size32;
  unsigned size;  // in this build
  // Points at one of the tables below; layout fills field_count from that array's bound.
  const Field* fields;
  int field_count;
};

// Indexes into records.
enum Record_Index : int {
  // records is indexed by these values, so the two must stay in the same order. A new record goes
  // before record_count and at the same place in records.
  job_record,
  job_extension,
  settings_record,
  job_info,
  library_record,
  page_record,
  page_extension,
  band_header,
  band_plane,
  band_rect,
  band_extension,
  // Not a record: the count of those above, which sizes records.
  record_count,
};

// #member gives the field's name. Any extra arguments fill count and then target, so
// ENGINE_FIELD(Engine_Job_Extension, reserved, 4, i32_array, 2) gets count 2 and keeps target -1;
// with no extra arguments, 1 and -1 stay.
#define ENGINE_FIELD(type, member, offset32, kind, ...)                        \
  Field {                                                                      \
#member, offset32, Field_Kind::kind,                                       \
        static_cast < unsigned>(__builtin_offsetof(type, member)), __VA_ARGS__ \
  }

// The entries are in offset order. A record field names its target so the trace follows it;
// settings at 116, for example, leads to Engine_Settings_Record. engine_path, a 4-byte pointer at
// 140, ends at the documented size of 144.
inline constexpr Field job_record_fields[] = {
    ENGINE_FIELD(Engine_Job_Record, version, 0, u16),
    ENGINE_FIELD(Engine_Job_Record, mode_c1, 4, i32),
    ENGINE_FIELD(Engine_Job_Record, colour_data, 8, i32),
    ENGINE_FIELD(Engine_Job_Record, resolution_x, 12, i32),
    ENGINE_FIELD(Engine_Job_Record, resolution_y, 16, i32),
    ENGINE_FIELD(Engine_Job_Record, second_resolution_x, 20, i32),
    ENGINE_FIELD(Engine_Job_Record, second_resolution_y, 24, i32),
    ENGINE_FIELD(Engine_Job_Record, paper_width, 28, i32),
    ENGINE_FIELD(Engine_Job_Record, paper_length, 32, i32),
    ENGINE_FIELD(Engine_Job_Record, printable_width, 36, i32),
    ENGINE_FIELD(Engine_Job_Record, printable_length, 40, i32),
    ENGINE_FIELD(Engine_Job_Record, printable_width_again, 44, i32),
    ENGINE_FIELD(Engine_Job_Record, printable_length_again, 48, i32),
    ENGINE_FIELD(Engine_Job_Record, reserved_52, 52, i32),
    ENGINE_FIELD(Engine_Job_Record, margin, 56, i32),
    ENGINE_FIELD(Engine_Job_Record, media_code, 60, i32),
    ENGINE_FIELD(Engine_Job_Record, mode_c9, 64, i32),
    ENGINE_FIELD(Engine_Job_Record, reserved_68, 68, i32),
    ENGINE_FIELD(Engine_Job_Record, mode_bits, 72, i32),
    ENGINE_FIELD(Engine_Job_Record, media_flags, 76, hex32),
    ENGINE_FIELD(Engine_Job_Record, reserved_80, 80, i32),
    ENGINE_FIELD(Engine_Job_Record, media_kind, 84, i32),
    ENGINE_FIELD(Engine_Job_Record, paper_code, 88, i32),
    ENGINE_FIELD(Engine_Job_Record, reserved_92, 92, u16),
    ENGINE_FIELD(Engine_Job_Record, reserved_96, 96, i32),
    ENGINE_FIELD(Engine_Job_Record, mode_c3, 100, i32),
    ENGINE_FIELD(Engine_Job_Record, extension, 104, record, 1, job_extension),
    ENGINE_FIELD(Engine_Job_Record, borderless_margin, 108, i32),
    ENGINE_FIELD(Engine_Job_Record, reserved_112, 112, i32),
    ENGINE_FIELD(Engine_Job_Record, settings, 116, record, 1, settings_record),
    ENGINE_FIELD(Engine_Job_Record, job_info, 120, record, 1, job_info),
    ENGINE_FIELD(Engine_Job_Record, reserved_124, 124, i32),
    ENGINE_FIELD(Engine_Job_Record, reserved_128, 128, i32),
    ENGINE_FIELD(Engine_Job_Record, reserved_132, 132, i32),
    ENGINE_FIELD(Engine_Job_Record, reserved_136, 136, i32),
    ENGINE_FIELD(Engine_Job_Record, engine_path, 140, path),
};

// kind at 0 and two reserved int32 at 4 and 8 fill the documented 12 bytes.
inline constexpr Field job_extension_fields[] = {
    ENGINE_FIELD(Engine_Job_Extension, kind, 0, hex32),
    ENGINE_FIELD(Engine_Job_Extension, reserved, 4, i32_array, 2),
};

// The u16 fields pack two to a 4-byte word, as feed_offset at 12 and path_delay_time at 14.
// roll_tension at 32 ends at 34, and the documented size of 36 leaves two unnamed bytes after it.
inline constexpr Field settings_record_fields[] = {
    ENGINE_FIELD(Engine_Settings_Record, version, 0, u16),
    ENGINE_FIELD(Engine_Settings_Record, constant_1759, 4, i32),
    ENGINE_FIELD(Engine_Settings_Record, ink_density, 8, i32),
    ENGINE_FIELD(Engine_Settings_Record, feed_offset, 12, u16),
    ENGINE_FIELD(Engine_Settings_Record, path_delay_time, 14, u16),
    ENGINE_FIELD(Engine_Settings_Record, paper_thick, 16, u16),
    ENGINE_FIELD(Engine_Settings_Record, suction, 18, u16),
    ENGINE_FIELD(Engine_Settings_Record, reserved_20, 20, i32),
    ENGINE_FIELD(Engine_Settings_Record, page_drying_time, 24, u16),
    ENGINE_FIELD(Engine_Settings_Record, platen_gap, 26, u16),
    ENGINE_FIELD(Engine_Settings_Record, reserved_28, 28, u16),
    ENGINE_FIELD(Engine_Settings_Record, reserved_30, 30, u16),
    ENGINE_FIELD(Engine_Settings_Record, roll_tension, 32, u16),
};

// Each text field must be followed directly by its length field, because the trace takes the
// length from the next entry in this table. Reordering them prints the wrong number of bytes.
inline constexpr Field job_info_fields[] = {
    ENGINE_FIELD(Engine_Job_Info, version, 0, u16),
    ENGINE_FIELD(Engine_Job_Info, reserved_4, 4, i32),
    ENGINE_FIELD(Engine_Job_Info, reserved_8, 8, i32),
    ENGINE_FIELD(Engine_Job_Info, user_name, 12, text),
    ENGINE_FIELD(Engine_Job_Info, user_name_length, 16, i32),
    ENGINE_FIELD(Engine_Job_Info, job_name, 20, text),
    ENGINE_FIELD(Engine_Job_Info, job_name_length, 24, i32),
    ENGINE_FIELD(Engine_Job_Info, computer_name, 28, text),
    ENGINE_FIELD(Engine_Job_Info, computer_name_length, 32, i32),
    ENGINE_FIELD(Engine_Job_Info, reserved_36, 36, i32),
    ENGINE_FIELD(Engine_Job_Info, reserved_40, 40, i32),
    ENGINE_FIELD(Engine_Job_Info, driver_name, 44, text),
    ENGINE_FIELD(Engine_Job_Info, driver_name_length, 48, i32),
    ENGINE_FIELD(Engine_Job_Info, system_name, 52, text),
    ENGINE_FIELD(Engine_Job_Info, system_name_length, 56, i32),
};

// path_list is shown up to a fixed number of entries; output is shown only as null or not.
inline constexpr Field library_record_fields[] = {
    ENGINE_FIELD(Engine_Library_Record, support_path_1, 0, path),
    ENGINE_FIELD(Engine_Library_Record, support_path_2, 4, path),
    ENGINE_FIELD(Engine_Library_Record, path_list, 8, path_list),
    ENGINE_FIELD(Engine_Library_Record, library_count, 12, i32),
    ENGINE_FIELD(Engine_Library_Record, output, 16, function),
    ENGINE_FIELD(Engine_Library_Record, reserved_20, 20, i32),
};

// Each array takes 6 × 4 = 24 bytes. reserved_16 runs up to 40, where gamma starts; reserved_44
// runs up to 68, where the extension pointer starts; and 68 + 4 gives the size of 72.
inline constexpr Field page_record_fields[] = {
    ENGINE_FIELD(Engine_Page_Record, version, 0, u16),
    ENGINE_FIELD(Engine_Page_Record, colour_mode, 4, i32),
    ENGINE_FIELD(Engine_Page_Record, reserved_8, 8, i32),
    ENGINE_FIELD(Engine_Page_Record, constant_3, 12, i32),
    ENGINE_FIELD(Engine_Page_Record, reserved_16, 16, i32_array, 6),
    ENGINE_FIELD(Engine_Page_Record, gamma, 40, i32),
    ENGINE_FIELD(Engine_Page_Record, reserved_44, 44, i32_array, 6),
    ENGINE_FIELD(Engine_Page_Record, extension, 68, record, 1, page_extension),
};

// 16 + 6 × 4 = 40, the documented size.
inline constexpr Field page_extension_fields[] = {
    ENGINE_FIELD(Engine_Page_Extension, kind, 0, i32),
    ENGINE_FIELD(Engine_Page_Extension, reserved_4, 4, i32),
    ENGINE_FIELD(Engine_Page_Extension, reserved_8, 8, i32),
    ENGINE_FIELD(Engine_Page_Extension, mono_gamma, 12, i32),
    ENGINE_FIELD(Engine_Page_Extension, reserved, 16, i32_array, 6),
};

inline constexpr Field band_header_fields[] = {
    ENGINE_FIELD(Engine_Band_Header, reserved_0, 0, i32),
    ENGINE_FIELD(Engine_Band_Header, reserved_4, 4, i32),
    ENGINE_FIELD(Engine_Band_Header, width, 8, i32),
    ENGINE_FIELD(Engine_Band_Header, rows, 12, i32),
};

// stride at 0 and the pixel pointer at 4 fill the 8 bytes; the pixels show only as null or not.
inline constexpr Field band_plane_fields[] = {
    ENGINE_FIELD(Engine_Band_Plane, stride, 0, i32),
    ENGINE_FIELD(Engine_Band_Plane, pixels, 4, pixels),
};

inline constexpr Field band_rect_fields[] = {
    ENGINE_FIELD(Engine_Band_Rect, left, 0, i32),
    ENGINE_FIELD(Engine_Band_Rect, top, 4, i32),
    ENGINE_FIELD(Engine_Band_Rect, right, 8, i32),
    ENGINE_FIELD(Engine_Band_Rect, bottom, 12, i32),
};

inline constexpr Field band_extension_fields[] = {
    ENGINE_FIELD(Engine_Band_Extension, reserved, 0, i32_array, 3),
};

#undef ENGINE_FIELD

// decltype(sizeof 0) is std::size_t without any header, which keeps this file to built-in types. N
// is deduced from the array, so field_count cannot drift from its table.
template <typename T, decltype(sizeof 0) N>
constexpr Record_Layout layout(const char* name, unsigned size32, const Field (&fields)[N]) {
  // size is sizeof(T) in this build, and size32 is the documented figure passed in.
  return Record_Layout{name, size32, static_cast<unsigned>(sizeof(T)), fields, static_cast<int>(N)};
}

// In Record_Index order.
inline constexpr Record_Layout records[record_count] = {
    layout<Engine_Job_Record>("Engine_Job_Record", 144, job_record_fields),
    layout<Engine_Job_Extension>("Engine_Job_Extension", 12, job_extension_fields),
    layout<Engine_Settings_Record>("Engine_Settings_Record", 36, settings_record_fields),
    layout<Engine_Job_Info>("Engine_Job_Info", 60, job_info_fields),
    layout<Engine_Library_Record>("Engine_Library_Record", 24, library_record_fields),
    layout<Engine_Page_Record>("Engine_Page_Record", 72, page_record_fields),
    layout<Engine_Page_Extension>("Engine_Page_Extension", 40, page_extension_fields),
    layout<Engine_Band_Header>("Engine_Band_Header", 16, band_header_fields),
    layout<Engine_Band_Plane>("Engine_Band_Plane", 8, band_plane_fields),
    layout<Engine_Band_Rect>("Engine_Band_Rect", 16, band_rect_fields),
    layout<Engine_Band_Extension>("Engine_Band_Extension", 12, band_extension_fields),
};

// True when every field lies at its documented 32-bit offset and every record has its
// documented 32-bit size: the case in a build with 4-byte pointers.
constexpr bool layouts_are_32_bit() {
  // Returns false at the first record whose size, or field whose offset, differs from the
  // documented value. It is constexpr so the static_assert below can evaluate it while compiling.
  for (const Record_Layout& r : records) {
    if (r.size != r.size32) return false;
    for (int i = 0; i < r.field_count; ++i) {
      if (r.fields[i].offset != r.fields[i].offset32) return false;
    }
  }
  return true;
}

#if __SIZEOF_POINTER__ == 4
// Checked only where pointers are 4 bytes. With wider pointers the offsets may differ, and the
// trace reads at offset regardless.
static_assert(layouts_are_32_bit(), "a record differs from the maker's 32-bit layout");
#endif

}  // namespace engine
