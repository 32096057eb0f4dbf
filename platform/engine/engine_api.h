// The print engine library's interface as its maker publishes it: the records the driver hands
// over by pointer, the result codes and the entry points of T_KZPW31.DLL.
//
// The records are defined for the 32-bit build, where a pointer takes 4 bytes; a build with
// wider pointers keeps the same fields in the same order with natural alignment (the layouts
// are in docs/print-engine.md). This header uses built-in types only, so that it also compiles
// for a 32-bit target, where engine_fields.h checks the 32-bit offsets.
#pragma once

// Engine_Result: every entry point returns one.
inline constexpr int ENGINE_OK = 0;
inline constexpr int ENGINE_CALL_SEQUENCE_VIOLATION = -2;
inline constexpr int ENGINE_MEMORY_WRITE_FAILED = -4;
inline constexpr int ENGINE_BAD_HANDLE = -5;
inline constexpr int ENGINE_CAUSE_UNIDENTIFIED = -10;
inline constexpr int ENGINE_SPOOLER_ERROR = -15;

// Record versions the engine accepts.
inline constexpr unsigned short engine_job_record_version = 8;
inline constexpr unsigned short engine_record_version = 3;

// Hands printer data back; the engine calls it only from inside its entry points, on the
// calling thread. The result is not looked at.
using Engine_Output_Callback = int (*)(void* context, const void* data, int length);

struct Engine_Job_Extension {
  int kind;  // 0x20001 for borderless roll
  int reserved[2];
};

struct Engine_Settings_Record {
  unsigned short version;
  int constant_1759;
  int ink_density;
  unsigned short feed_offset;
  unsigned short path_delay_time;
  unsigned short paper_thick;
  unsigned short suction;
  int reserved_20;
  unsigned short page_drying_time;
  unsigned short platen_gap;
  unsigned short reserved_28;
  unsigned short reserved_30;
  unsigned short roll_tension;
};

struct Engine_Job_Info {
  unsigned short version;
  int reserved_4;
  int reserved_8;
  const char* user_name;
  int user_name_length;
  const char* job_name;
  int job_name_length;
  const char* computer_name;
  int computer_name_length;
  int reserved_36;
  int reserved_40;
  const char* driver_name;
  int driver_name_length;
  const char* system_name;
  int system_name_length;
};

struct Engine_Job_Record {
  unsigned short version;
  int mode_c1;
  int colour_data;
  int resolution_x;
  int resolution_y;
  int second_resolution_x;
  int second_resolution_y;
  int paper_width;
  int paper_length;
  int printable_width;
  int printable_length;
  int printable_width_again;
  int printable_length_again;
  int reserved_52;
  int margin;
  int media_code;
  int mode_c9;
  int reserved_68;
  int mode_bits;
  unsigned int media_flags;
  int reserved_80;
  int media_kind;
  int paper_code;
  unsigned short reserved_92;
  int reserved_96;
  int mode_c3;
  Engine_Job_Extension* extension;
  int borderless_margin;
  int reserved_112;
  Engine_Settings_Record* settings;
  Engine_Job_Info* job_info;
  int reserved_124;
  int reserved_128;
  int reserved_132;
  int reserved_136;
  const char* engine_path;
};

struct Engine_Library_Record {
  const char* support_path_1;
  const char* support_path_2;
  const char* const* path_list;  // two entries: a path, then null
  int library_count;
  Engine_Output_Callback output;
  int reserved_20;
};

struct Engine_Page_Extension {
  int kind;  // 1
  int reserved_4;
  int reserved_8;
  int mono_gamma;
  int reserved[6];
};

struct Engine_Page_Record {
  unsigned short version;
  int colour_mode;
  int reserved_8;
  int constant_3;
  int reserved_16[6];
  int gamma;
  int reserved_44[6];
  Engine_Page_Extension* extension;
};

struct Engine_Band_Header {
  int reserved_0;
  int reserved_4;
  int width;  // pixels per row
  int rows;   // 1 or 2
};

struct Engine_Band_Plane {
  int stride;             // bytes from one row to the next
  unsigned char* pixels;  // R, G, B, 0 per pixel
};

struct Engine_Band_Rect {
  int left;
  int top;
  int right;
  int bottom;
};

struct Engine_Band_Extension {
  int reserved[3];
};

using Engine_Job_Handle = void*;

// Entry points, looked up by these names.
using Engine_InitJob = int (*)(Engine_Job_Handle* job, Engine_Job_Record* record,
                               Engine_Library_Record* libraries);
using Engine_InitPage = int (*)(Engine_Job_Handle job, Engine_Page_Record* page);
using Engine_BandOut = int (*)(Engine_Job_Handle job, Engine_Band_Header* header,
                               Engine_Band_Plane* plane, void* reserved, Engine_Band_Rect* rect,
                               Engine_Band_Extension* extension);
using Engine_TerminatePage = int (*)(Engine_Job_Handle job);
using Engine_DestroyJob = int (*)(Engine_Job_Handle job);
using Engine_ResetJob = int (*)(Engine_Job_Handle job);
using Engine_TerminatePageEx = int (*)(Engine_Job_Handle job, int flags);
