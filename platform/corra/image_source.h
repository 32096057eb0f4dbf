// How an image that the host converts on request reaches a device: the device fills a band
// request, the image source's fetch function answers with a band of converted pixel rows, and
// the release function takes the band back.
//
// The records keep the fields of the host's 32-bit records in their order, naturally aligned,
// pointers and user values pointer-wide. The tables give each field's byte offset here and in
// the 32-bit host, for whoever compares the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct Image_Band;
struct Image_Band_Request;

// Answers the band the request asks for, or null. The second user value is passed by address
// so that the source may change it between bands.
using Image_Fetch_Function = Image_Band* (*)(Image_Band_Request* request, void* user_value,
                                             void** second_user_value);
using Image_Release_Function = void (*)(Image_Band* band, void* user_value,
                                        void* second_user_value);

// The host's image source. A device reads it and writes only `fetching`.
//
//   here  32-bit  field
//   0     12      x_min, y_min, x_max, y_max: the source rectangle, inclusive, y growing upward
//   16    28      fetch
//   24    32      release
//   32    36      request_value: handed on in the request
//   36    40      request_short: its low 16 bits handed on in the request
//   40    48      map: 9 float64, handed on in the request
//   112   120     foreground_red, _green, _blue: low bytes handed on to RGB requests
//   124   140     transparent_marked: 1 when pixels the source marks transparent are skipped
//   128   148     user_value
//   136   152     second_user_value
//   144   160     fetching: 1 while a band is fetched, 0 while one is released
struct Image_Source {
  int32_t x_min = 0;
  int32_t y_min = 0;
  int32_t x_max = -1;
  int32_t y_max = -1;
  Image_Fetch_Function fetch = nullptr;
  Image_Release_Function release = nullptr;
  int32_t request_value = 0;
  int32_t request_short = 0;
  double map[9] = {};
  int32_t foreground_red = 0;
  int32_t foreground_green = 0;
  int32_t foreground_blue = 0;
  uint8_t transparent_marked = 0;
  void* user_value = nullptr;
  void* second_user_value = nullptr;
  uint8_t fetching = 0;
};

// Pixel kinds a request asks for.
enum Image_Pixel_Kind : int32_t {
  IMAGE_KIND_ONE_BIT = 0,  // 1 bit a pixel, rows packed as the page's bitonal format
  IMAGE_KIND_INDEXED = 1,  // 8 bits: palette indexes; 2 bits: two-level codes, a byte each
  IMAGE_KIND_RGB = 3,      // 32 bits: red, green, blue, fourth byte in this byte order
};

// What a device asks of the image source for one band. A device zeroes the whole record first.
// The three colour fields hold three bytes of red, green and blue, whose first two bytes some
// requests overwrite with a 16-bit value (request_int16 and read_int16): the third byte stays.
//
//   here  32-bit  field
//   0     0       band_x_min, band_y_min, band_x_max, band_y_max: the band, y growing upward
//   16    16      band_x_min2 .. band_y_max2: the same four again
//   32    32      request_value (the source's)
//   36    36      pixel_kind (Image_Pixel_Kind)
//   40    40      reserved_40: 0
//   44    44      request_short (the source's, low 16 bits)
//   46    46      bits_per_pixel: 1, 2, 8 or 32
//   48    48      background: colour or 16-bit code
//   52    52      transparent: key colour or 16-bit code
//   56    56      foreground: colour or 16-bit code
//   60    60      stamp: a new value for every image a device draws
//   64    64      palette: 256 entries of red, green, blue bytes, or null
//   72    68      reserved_68: 0
//   80    72      scale: 1.0
//   88    80      map: the source's 9 float64
//   160   152     reserved_152: 0
//   164   156     reserved_156, reserved_160, reserved_164: 0
//   176   168     clip_polygon: int32 x, y pairs in device coordinates, or null
//   184   172     clip_point_count, clip_contour_count: of the clip polygon (ZR_Contour_Set_Data)
//   192   180     band_reserved: 3 x int32, 0 before every band
//   204   192     band_count
//   206   194     band_number: from 1
struct Image_Band_Request {
  int32_t band_x_min;
  int32_t band_y_min;
  int32_t band_x_max;
  int32_t band_y_max;
  int32_t band_x_min2;
  int32_t band_y_min2;
  int32_t band_x_max2;
  int32_t band_y_max2;
  int32_t request_value;
  int32_t pixel_kind;
  int32_t reserved_40;
  int16_t request_short;
  int16_t bits_per_pixel;
  uint8_t background[4];
  uint8_t transparent[4];
  uint8_t foreground[4];
  int32_t stamp;
  const uint8_t* palette;
  int16_t reserved_68;
  double scale;
  double map[9];
  uint8_t reserved_152;
  int32_t reserved_156;
  int32_t reserved_160;
  int32_t reserved_164;
  const int32_t* clip_polygon;
  int32_t clip_point_count;
  int32_t clip_contour_count;
  int32_t band_reserved[3];
  int16_t band_count;
  int16_t band_number;
};

// A band of converted rows: rows[k * stride] starts row k, the band's top row first.
//
//   here  32-bit  field
//   0     0       rows
//   8     4       stride
//   12    12      status, status2: both 0 for a band that can be used
struct Image_Band {
  const uint8_t* rows = nullptr;
  int32_t stride = 0;
  int16_t status = 0;
  int16_t status2 = 0;
};

// The 16-bit value some requests put into the first two bytes of a colour field.
inline void request_int16(uint8_t (&field)[4], int16_t value) {
  std::memcpy(field, &value, sizeof value);
}
inline int16_t read_int16(const uint8_t (&field)[4]) {
  int16_t value = 0;
  std::memcpy(&value, field, sizeof value);
  return value;
}

static_assert(offsetof(Image_Source, fetch) == 16 && offsetof(Image_Source, map) == 40 &&
              offsetof(Image_Source, foreground_red) == 112 &&
              offsetof(Image_Source, transparent_marked) == 124 &&
              offsetof(Image_Source, user_value) == 128 && offsetof(Image_Source, fetching) == 144);
static_assert(
    offsetof(Image_Band_Request, request_short) == 44 &&
    offsetof(Image_Band_Request, background) == 48 && offsetof(Image_Band_Request, stamp) == 60 &&
    offsetof(Image_Band_Request, palette) == 64 && offsetof(Image_Band_Request, scale) == 80 &&
    offsetof(Image_Band_Request, map) == 88 && offsetof(Image_Band_Request, reserved_152) == 160 &&
    offsetof(Image_Band_Request, clip_polygon) == 176 &&
    offsetof(Image_Band_Request, band_reserved) == 192 &&
    offsetof(Image_Band_Request, band_number) == 206 && sizeof(Image_Band_Request) == 208);
static_assert(offsetof(Image_Band, stride) == 8 && offsetof(Image_Band, status) == 12 &&
              sizeof(Image_Band) == 16);
