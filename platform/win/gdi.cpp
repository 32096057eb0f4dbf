/*
 * Keeps GDI objects in one process-wide table keyed by integer handles, so device contexts,
 * palettes and brushes are records rather than pixels. add hands out handles, and get checks both
 * that a handle is known and that it holds the kind asked for; this lets every public call turn
 * away a wrong or released handle by answering null, zero or FALSE. Drawing and palette calls
 * append GdiRecord entries to the context's list, which win::dc_records copies out. Stock objects
 * and system colour brushes are flagged stock, so remove leaves them in place and live_gdi_objects
 * skips them. The true_colour flag switches the palette answers between a 256-entry palette
 * display and one with no palette.
 */
#include "platform/win/gdi.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "platform/win/last_error.h"
#include "platform/win/window_internal.h"

namespace {

using win::GdiRecord;

struct DeviceContext {
  HWND window = nullptr;
  // Appended in call order by drawing and palette calls; erased only with the context itself.
  std::vector<GdiRecord> records;
  HPALETTE palette = nullptr;
  HBRUSH brush = nullptr;
  COLORREF text_colour = RGB(0, 0, 0);
  COLORREF background = RGB(255, 255, 255);
  int background_mode = OPAQUE;
};

struct Palette {
  std::vector<PALETTEENTRY> entries;
};

struct Brush {
  COLORREF colour;
};

struct GdiObject {
  std::variant<DeviceContext, Palette, Brush> object;
  // Set for stock objects and system colour brushes; remove then reports success without erasing
  // them.
  bool stock = false;
};

// Stock objects and system colour brushes are made on first use and never deleted.
struct GdiTable {
  std::map<std::uintptr_t, std::unique_ptr<GdiObject>> objects;
  // Handles start at 0x20000, step by 8 and are never reused, so they never fall in the range 1 to
  // 31 that brush_colour reads as system colour brushes, and a released handle stays unknown to
  // get.
  std::uintptr_t next = 0x20000;
  // Caches a handle per stock index, so repeated requests answer the same handle.
  std::map<int, std::uintptr_t> stock;
  std::map<int, std::uintptr_t> system_brushes;
  // False means a 256-entry palette display; read by GetSystemPaletteEntries, RealizePalette and
  // GetDeviceCaps.
  bool true_colour = false;
};

GdiTable& table() {
  static GdiTable gdi;
  return gdi;
}

std::uintptr_t add(GdiObject object) {
  auto& gdi = table();
  const std::uintptr_t handle = gdi.next;
  gdi.next += 8;
  gdi.objects.emplace(handle, std::make_unique<GdiObject>(std::move(object)));
  return handle;
}

// Null both for an unknown handle and for a handle of another kind, e.g. a brush passed where a
// DeviceContext is asked for.
template <typename T>
T* get(const void* handle) {
  auto& objects = table().objects;
  const auto found = objects.find(reinterpret_cast<std::uintptr_t>(handle));
  return found != objects.end() ? std::get_if<T>(&found->second->object) : nullptr;
}

// True for any known handle, but a stock object stays in the table; false only for an unknown
// handle.
bool remove(const void* handle) {
  auto& objects = table().objects;
  const auto found = objects.find(reinterpret_cast<std::uintptr_t>(handle));
  if (found == objects.end()) return false;
  if (!found->second->stock) objects.erase(found);
  return true;
}

HGDIOBJ as_object(std::uintptr_t handle) { return reinterpret_cast<HGDIOBJ>(handle); }

HDC as_dc(std::uintptr_t handle) { return reinterpret_cast<HDC>(handle); }

// The first call for a given which stores the passed object as stock; later calls return that
// handle and drop the passed object.
HGDIOBJ stock_object(int which, GdiObject object) {
  auto& gdi = table();
  const auto found = gdi.stock.find(which);
  if (found != gdi.stock.end()) return as_object(found->second);
  object.stock = true;
  const std::uintptr_t handle = add(std::move(object));
  gdi.stock.emplace(which, handle);
  return as_object(handle);
}

HPALETTE default_palette() { return GetStockObject(DEFAULT_PALETTE); }

// The order of calls fixes handles in a fresh table: default_palette adds the stock palette at
// 0x20000, the white brush gets 0x20008 and the context 0x20010.
HDC new_dc(HWND window) {
  DeviceContext dc;
  dc.window = window;
  dc.palette = default_palette();
  dc.brush = GetStockObject(WHITE_BRUSH);
  return as_dc(add(GdiObject{std::move(dc)}));
}

// A brush handle may be a system colour index plus one, as the system accepts.
std::optional<COLORREF> brush_colour(HBRUSH brush) {
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  // E.g. COLOR_WINDOW + 1 is 6, which reads GetSysColor(5), white in kSystemColours; an index
  // missing from that table gives colour 0 rather than failure.
  if (value > 0 && value <= 31) return GetSysColor(static_cast<int>(value) - 1);
  if (const Brush* found = get<Brush>(brush); found != nullptr) return found->colour;
  return std::nullopt;
}

// The static colours of the system palette: ten at the start, ten at the end.
constexpr std::array<PALETTEENTRY, 20> kStaticColours{{
    {0x00, 0x00, 0x00, 0}, {0x80, 0x00, 0x00, 0}, {0x00, 0x80, 0x00, 0}, {0x80, 0x80, 0x00, 0},
    {0x00, 0x00, 0x80, 0}, {0x80, 0x00, 0x80, 0}, {0x00, 0x80, 0x80, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0xC0, 0xDC, 0xC0, 0}, {0xA6, 0xCA, 0xF0, 0}, {0xFF, 0xFB, 0xF0, 0}, {0xA0, 0xA0, 0xA4, 0},
    {0x80, 0x80, 0x80, 0}, {0xFF, 0x00, 0x00, 0}, {0x00, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0x00, 0},
    {0x00, 0x00, 0xFF, 0}, {0xFF, 0x00, 0xFF, 0}, {0x00, 0xFF, 0xFF, 0}, {0xFF, 0xFF, 0xFF, 0},
}};

struct SystemColour {
  int index;
  COLORREF colour;
};

constexpr SystemColour kSystemColours[] = {
    {COLOR_WINDOW, RGB(255, 255, 255)},  {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
    {COLOR_HIGHLIGHT, RGB(0, 120, 215)}, {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(240, 240, 240)}, {COLOR_GRAYTEXT, RGB(109, 109, 109)},
    {COLOR_BTNTEXT, RGB(0, 0, 0)},
};

constexpr LONG kCharWidth = 6;
constexpr LONG kCharHeight = 13;

GdiRecord make_record(GdiRecord::Op op) {
  GdiRecord entry;
  entry.op = op;
  return entry;
}

// Looks the context up again by handle; an unknown context drops the entry.
void record(HDC dc, GdiRecord entry) {
  if (DeviceContext* context = get<DeviceContext>(dc); context != nullptr) {
    context->records.push_back(std::move(entry));
  }
}

}  // namespace

// The count must be 1 to 256, the capacity of LOGPALETTE here; only the first palNumEntries
// entries are copied.
HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (palette == nullptr || palette->palNumEntries == 0 || palette->palNumEntries > 256) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Palette created;
  created.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return as_object(add(GdiObject{std::move(created)}));
}

// A null entries pointer asks for the size. Otherwise copies from start, cut at the end: a
// 20-entry palette with start 15 and count 10 copies and returns 5; a start at or past the size
// returns 0.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  const Palette* found = get<Palette>(palette);
  if (found == nullptr) return 0;
  const auto size = static_cast<UINT>(found->entries.size());
  if (entries == nullptr) return size;
  if (start >= size) return 0;
  const UINT copied = std::min(count, size - start);
  std::copy_n(found->entries.begin() + start, copied, entries);
  return copied;
}

// On a true-colour display every request, even a size query, answers 0; otherwise it reads the 256
// entries like GetPaletteEntries, e.g. start 250 and count 10 copy 6.
UINT GetSystemPaletteEntries(HDC /*dc*/, UINT start, UINT count, PALETTEENTRY* entries) {
  if (table().true_colour) return 0;
  if (entries == nullptr) return 256;
  if (start >= 256) return 0;
  const UINT copied = std::min(count, 256 - start);
  std::copy_n(win::display_system_palette().begin() + start, copied, entries);
  return copied;
}

// Only a Palette handle is accepted, the stock default included; force_background is recorded as 0
// or 1, and the previous palette is returned.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL force_background) {
  DeviceContext* context = get<DeviceContext>(dc);
  if (context == nullptr || get<Palette>(palette) == nullptr) return nullptr;
  const HPALETTE previous = std::exchange(context->palette, palette);
  GdiRecord entry = make_record(GdiRecord::Op::select_palette);
  entry.palette = palette;
  entry.options = force_background != FALSE ? 1u : 0u;
  context->records.push_back(std::move(entry));
  return previous;
}

UINT RealizePalette(HDC dc) {
  DeviceContext* context = get<DeviceContext>(dc);
  if (context == nullptr) return 0;
  GdiRecord entry = make_record(GdiRecord::Op::realize_palette);
  entry.palette = context->palette;
  context->records.push_back(std::move(entry));
  // The step is recorded even when it maps nothing; entries are counted only for a non-default
  // palette on a palette display.
  if (table().true_colour || context->palette == default_palette()) return 0;
  const Palette* palette = get<Palette>(context->palette);
  return palette != nullptr ? static_cast<UINT>(palette->entries.size()) : 0;
}

// A null window gives the screen's context; a non-null handle must name a live window.
HDC GetDC(HWND window) {
  if (window != nullptr && IsWindow(window) == FALSE) return nullptr;
  return new_dc(window);
}

// The window argument is not checked; any live device context is erased.
int ReleaseDC(HWND /*window*/, HDC dc) {
  if (get<DeviceContext>(dc) == nullptr) return 0;
  remove(dc);
  return 1;
}

// A null source is accepted; the new context belongs to no window, whatever the source's window.
HDC CreateCompatibleDC(HDC dc) {
  if (dc != nullptr && get<DeviceContext>(dc) == nullptr) return nullptr;
  return new_dc(nullptr);
}

BOOL DeleteDC(HDC dc) {
  if (get<DeviceContext>(dc) == nullptr) return FALSE;
  remove(dc);
  return TRUE;
}

// Answers depend only on the display flag; unlisted indexes answer 0.
int GetDeviceCaps(HDC /*dc*/, int index) {
  const bool palette = !table().true_colour;
  switch (index) {
    case RASTERCAPS: return palette ? RC_PALETTE : 0;
    case SIZEPALETTE: return palette ? 256 : 0;
    case BITSPIXEL: return palette ? 8 : 32;
    default: return 0;
  }
}

HBRUSH CreateSolidBrush(COLORREF colour) { return as_object(add(GdiObject{Brush{colour}})); }

// Other indexes return null. The default palette holds the twenty static colours.
HGDIOBJ GetStockObject(int object) {
  switch (object) {
    case WHITE_BRUSH: return stock_object(object, GdiObject{Brush{RGB(255, 255, 255)}});
    case BLACK_BRUSH: return stock_object(object, GdiObject{Brush{RGB(0, 0, 0)}});
    case DEFAULT_PALETTE: {
      Palette palette;
      palette.entries.assign(kStaticColours.begin(), kStaticColours.end());
      return stock_object(object, GdiObject{std::move(palette)});
    }
    default: return nullptr;
  }
}

// Device contexts are refused here and must go through DeleteDC or ReleaseDC; stock objects report
// success but stay.
BOOL DeleteObject(HGDIOBJ object) {
  if (get<DeviceContext>(object) != nullptr) return FALSE;
  return remove(object) ? TRUE : FALSE;
}

// Only brushes can be selected; any other handle, palettes included, returns null and leaves the
// context unchanged. A new context's previous brush is the stock white one.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = get<DeviceContext>(dc);
  if (context == nullptr || get<Brush>(object) == nullptr) return nullptr;
  return std::exchange(context->brush, object);
}

DWORD GetSysColor(int index) {
  for (const SystemColour& entry : kSystemColours) {
    if (entry.index == index) return entry.colour;
  }
  return 0;
}

// One stock brush per index, made on first request, so DeleteObject never frees it and leak counts
// skip it.
HBRUSH GetSysColorBrush(int index) {
  auto& gdi = table();
  const auto found = gdi.system_brushes.find(index);
  if (found != gdi.system_brushes.end()) return as_object(found->second);
  GdiObject brush{Brush{GetSysColor(index)}};
  brush.stock = true;
  const std::uintptr_t handle = add(std::move(brush));
  gdi.system_brushes.emplace(index, handle);
  return as_object(handle);
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  DeviceContext* context = get<DeviceContext>(dc);
  return context != nullptr ? std::exchange(context->text_colour, colour) : CLR_INVALID;
}

COLORREF GetTextColor(HDC dc) {
  DeviceContext* context = get<DeviceContext>(dc);
  return context != nullptr ? context->text_colour : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  DeviceContext* context = get<DeviceContext>(dc);
  return context != nullptr ? std::exchange(context->background, colour) : CLR_INVALID;
}

COLORREF GetBkColor(HDC dc) {
  DeviceContext* context = get<DeviceContext>(dc);
  return context != nullptr ? context->background : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
  DeviceContext* context = get<DeviceContext>(dc);
  return context != nullptr ? std::exchange(context->background_mode, mode) : 0;
}

// The text is not read: length 5 gives 30 by 13, length 0 gives 0 by 13.
BOOL GetTextExtentPoint32W(HDC dc, const WCHAR* /*text*/, int length, SIZE* size) {
  if (get<DeviceContext>(dc) == nullptr || size == nullptr || length < 0) return FALSE;
  *size = {kCharWidth * length, kCharHeight};
  return TRUE;
}

// Fields are filled in declaration order: height 13, ascent 10, descent 3, no leading, average and
// maximum width 6.
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  if (get<DeviceContext>(dc) == nullptr || metrics == nullptr) return FALSE;
  *metrics = {kCharHeight, 10, 3, 0, 0, kCharWidth, kCharWidth};
  return TRUE;
}

// The colours are captured now, so later SetTextColor calls leave this record alone; widths are
// ignored and a null rect leaves the rect zeroed.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, const WCHAR* text,
                 UINT length, const int* /*widths*/) {
  DeviceContext* context = get<DeviceContext>(dc);
  if (context == nullptr) return FALSE;
  GdiRecord entry = make_record(GdiRecord::Op::text);
  if (rect != nullptr) entry.rect = *rect;
  entry.colour = context->text_colour;
  entry.background = context->background;
  // A null text records an empty string whatever the length.
  if (text != nullptr) entry.text.assign(text, length);
  entry.origin = {x, y};
  entry.options = options;
  context->records.push_back(std::move(entry));
  return TRUE;
}

// A negative length is refused before the cast to UINT would turn it into a huge count.
BOOL TextOutW(HDC dc, int x, int y, const WCHAR* text, int length) {
  if (length < 0) return FALSE;
  return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  // An unknown brush records nothing and answers 0, like an unknown context or a null rect.
  const std::optional<COLORREF> colour = brush_colour(brush);
  if (get<DeviceContext>(dc) == nullptr || rect == nullptr || !colour) return 0;
  GdiRecord entry = make_record(GdiRecord::Op::fill_rect);
  entry.rect = *rect;
  entry.colour = *colour;
  record(dc, std::move(entry));
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  const std::optional<COLORREF> colour = brush_colour(brush);
  if (get<DeviceContext>(dc) == nullptr || rect == nullptr || !colour) return 0;
  GdiRecord entry = make_record(GdiRecord::Op::frame_rect);
  entry.rect = *rect;
  entry.colour = *colour;
  record(dc, std::move(entry));
  return 1;
}

// Only the rectangle is recorded; no brush or colour is involved.
BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  if (get<DeviceContext>(dc) == nullptr || rect == nullptr) return FALSE;
  GdiRecord entry = make_record(GdiRecord::Op::focus_rect);
  entry.rect = *rect;
  record(dc, std::move(entry));
  return TRUE;
}

namespace win {

// Returns a copy, so later drawing does not change a list already taken.
std::vector<GdiRecord> dc_records(HDC dc) {
  const DeviceContext* context = get<DeviceContext>(dc);
  return context != nullptr ? context->records : std::vector<GdiRecord>();
}

HPALETTE dc_palette(HDC dc) {
  const DeviceContext* context = get<DeviceContext>(dc);
  return context != nullptr ? context->palette : nullptr;
}

// Counts device contexts as well as palettes and brushes.
int live_gdi_objects() {
  int count = 0;
  for (const auto& [handle, object] : table().objects) {
    if (!object->stock) ++count;
  }
  return count;
}

// Built once: the first ten static colours fill entries 0 to 9, the last ten fill 246 to 255, and
// the value-initialised middle stays zero.
const std::array<PALETTEENTRY, 256>& display_system_palette() {
  static const std::array<PALETTEENTRY, 256> palette = [] {
    std::array<PALETTEENTRY, 256> entries{};
    std::copy_n(kStaticColours.begin(), 10, entries.begin());
    std::copy_n(kStaticColours.begin() + 10, 10, entries.begin() + 246);
    return entries;
  }();
  return palette;
}

void set_true_colour_display(bool true_colour) { table().true_colour = true_colour; }

bool true_colour_display() { return table().true_colour; }

namespace detail {

// Unlike GetDC, does not check that the window is live.
HDC paint_dc(HWND window) { return new_dc(window); }

}  // namespace detail
}  // namespace win
