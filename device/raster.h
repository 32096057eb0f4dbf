// The plotter device: the object the host renders a plot into. The host creates it through the
// exported ZD_Create_Plotter_Device, hands it its error handler and its plotter definition, asks
// it to establish its configuration, then drives it page by page (begin_picture, the drawing
// actions, end_picture) and deletes it.
//
// The data members are public: the drawing callbacks, the print job and the tests of the staged
// driver read them. Only the device's own operations write them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "definition/rasterpldef.h"
#include "device/page_image.h"
#include "device/process_values.h"  // the device's process-wide values and their accessors
#include "device/row_buffer.h"
#include "platform/corra/zr_palette.h"
#include "platform/corra/zr_renderer_actions.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/zr_plotter_device_data.h"
#include "platform/morvane/zr_plotter_io.h"
#include "platform/morvane/zr_progress.h"

class ZR_Plotter_Definition;
struct Image_Source;
struct Engine_Job_Record;
struct Engine_Settings_Record;
struct Engine_Job_Info;
struct Engine_Library_Record;
struct Engine_Page_Record;

// Red, green and blue of a colour as the driver's own colour values hold them.
struct Raster_RGB {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Raster_RGB&) const = default;
};

// Positions in m_settings, m_settings_360 and m_settings_720.
enum Raster_Setting : std::size_t {
  setting_gamma,          // GammaMode
  setting_bidirectional,  // BothSideProcess
  setting_suction,        // VacuumIndex
  setting_feed_offset,    // FeedOffset
  setting_pass_delay,     // PathDelayTime
  setting_thickness,      // PaperThick
  setting_ink_density,    // InkDensity
  setting_platen_gap,     // PlatenGapMode
  setting_roll_tension,   // RollTensionMode
  setting_mono_gamma,     // MonoGammaMode
  setting_page_drying,    // PageDryingTime
  raster_setting_count
};

using Raster_Settings = std::array<std::int32_t, raster_setting_count>;

// Positions in m_paper_kind_mode.
enum Paper_Kind_Mode : std::size_t {
  paper_kind_mk_color,
  paper_kind_mk_mono,
  paper_kind_pk_color,
  paper_kind_pk_mono,
  paper_kind_mode_count
};

class RASTER_Driver : public ZR_Plotter_Device_Data {
 public:
  // Installs the drawing actions; members the constructor gives no value start at zero.
  RASTER_Driver();
  RASTER_Driver(const RASTER_Driver&) = delete;
  RASTER_Driver& operator=(const RASTER_Driver&) = delete;
  ~RASTER_Driver() override;

  // ZR_Renderer_Data
  std::int32_t null_query() override;
  ZR_Renderer_Options& get_requested_renderer_options() override;
  const ZR_Renderer_Options& get_requested_renderer_options() const override;

  // ZR_Device_Data
  ZR_Option_Table& get_device_options() override;
  std::int32_t establish_configuration() override;
  void begin_picture(const ZR_Document_Info& info) override;
  void end_picture() override;
  void ignore_notice(std::int32_t notice) override;
  void ignore_update() override;

  // ZR_Plotter_Device_Data
  void set_plotter_definition(ZR_Plotter_Definition* definition) override;
  void set_error_handler(ZR_Smart_Pointer<ZR_Error_Handler> handler) override;
  ZR_Plotter_Definition* get_plotter_definition() override;

  // The device's own operations, called through the virtual table.
  virtual void spd_initialize_palette();
  virtual bool is_plot_cancelled();
  // Records `device` (not the receiver) as the device that drew on the current page.
  virtual void set_current_output_driver(RASTER_Driver* device);
  // 0, or 1 for a short write; after one, every block of the page is dropped.
  virtual std::int32_t write_plot_data(const std::uint8_t* data, std::int32_t length);
  virtual void select_color_mode();
  virtual void select_media_source();
  virtual void select_media_size();
  virtual void select_copies();
  virtual void fill_job_record(Engine_Job_Record* record);
  virtual void fill_job_geometry(std::int32_t not_360, float width_mm, float height_mm,
                                 std::int32_t flag, Engine_Job_Record* record);
  virtual void fill_settings_record(Engine_Settings_Record* record);
  virtual void fill_job_info(Engine_Job_Info* info);
  virtual Engine_Library_Record* fill_library_record(Engine_Library_Record* record);
  virtual void fill_page_record(Engine_Page_Record* record);

  // The drawing actions (calling convention in platform/corra/zr_renderer_actions.h); the
  // device is the action entry's owner.
  static void raster_plotter_clear_drawing_buffer(ZR_Renderer_Data* device,
                                                  const ZR_Rendition* rendition);
  static void raster_plotter_draw_dci_dot(ZR_Renderer_Data* device, const ZR_Rendition* rendition,
                                          const ZR_DCI_Point* point, const std::uint32_t* color);
  static void raster_plotter_draw_over400dpi_dci_dot(ZR_Renderer_Data* device,
                                                     const ZR_Rendition* rendition,
                                                     const ZR_DCI_Point* point,
                                                     const std::uint32_t* color);
  static void raster_plotter_draw_polytriangle(ZR_Renderer_Data* device,
                                               const ZR_Rendition* rendition, std::int32_t count,
                                               const ZR_DCI_Point* points);
  static void raster_plotter_draw_dci_image_float(ZR_Renderer_Data* device,
                                                  const ZR_Rendition* rendition,
                                                  const ZR_DCI_Float_Point* point,
                                                  const ZR_Shared_Image* image);
  static void raster_plotter_draw_dci_image_int(ZR_Renderer_Data* device,
                                                const ZR_Rendition* rendition,
                                                const ZR_DCI_Point* point,
                                                const ZR_Shared_Image* image);
  static void raster_plotter_draw_rgb32_image(ZR_Renderer_Data* device,
                                              const ZR_Rendition* rendition,
                                              const ZR_DCI_Point* first_corner,
                                              const ZR_DCI_Point* second_corner,
                                              std::int32_t bytes_per_row, const void* rows);
  static void raster_plotter_draw_index8_image(ZR_Renderer_Data* device,
                                               const ZR_Rendition* rendition,
                                               const ZR_DCI_Point* first_corner,
                                               const ZR_DCI_Point* second_corner,
                                               std::int32_t bytes_per_row, const void* rows);
  static void raster_plotter_draw_bitonal_image(ZR_Renderer_Data* device,
                                                const ZR_Rendition* rendition,
                                                const ZR_DCI_Point* first_corner,
                                                const ZR_DCI_Point* second_corner,
                                                std::int32_t bytes_per_row, const void* rows,
                                                std::int32_t format);
  // Draws an 8-bit image that the host's image source delivers in bands: its left column at x,
  // its bottom row at y, so that its top row lies at y + rows - 1. The source's fetching byte
  // is written.
  static void raster_plotter_draw_dci_ism_image(ZR_Renderer_Data* device,
                                                const ZR_Rendition* rendition, std::int32_t x,
                                                std::int32_t y, Image_Source* source);

  // The device's own definition (null until set_plotter_definition) and its error handler.
  ZR_RASTER_Plotter_Definition* definition() const noexcept {
    // The device stores no other definition than its own.
    return static_cast<ZR_RASTER_Plotter_Definition*>(m_definition);
  }
  const ZR_Smart_Pointer<ZR_Error_Handler>& error_handler() const noexcept {
    return m_error_handler;
  }

  ZR_Smart_Pointer<ZR_Plotter_IO> m_plotter_io;
  // The host's progress object of the current page; not owned.
  ZR_Progress* m_progress = nullptr;
  // Page counter and band request stamp; never 0.
  std::int32_t m_page_number = 1;
  bool m_use_caps_resolution = false;
  std::int32_t m_dpi = 0;
  // Red in the low byte, then green, then blue; top byte 255 once read from the items.
  std::uint32_t m_background_color = 0;
  std::array<std::int32_t, 3> m_pixel_types = {3, 3, 3};
  // A ZR_Color_System value: 0 indexed 8-bit, 1 RGB, 2 bitonal.
  std::int32_t m_color_system = 0;
  ZR_Palette m_palette;
  // x minimum, x maximum, y minimum, y maximum, in dots.
  std::array<float, 4> m_printable_area{};
  std::int32_t m_raster_width = 0;
  std::int32_t m_raster_height = 0;
  // Pixels of each row sent to the print engine.
  std::int32_t m_band_width = 0;
  bool m_output_failed = false;
  // 1 colour printing, 0 monochrome.
  std::int32_t m_color_output = 0;
  std::int32_t m_copies = 0;
  std::int32_t m_color_correct_mode = 0;
  std::int32_t m_paper_index_mk = 0;
  std::int32_t m_paper_index_pk = 0;
  std::int32_t m_cartrige_opt = 0;
  std::int32_t m_color4_mode = 0;
  // 0 or 1 the narrow model class, 2 or 3 the wide one.
  std::int32_t m_device_id = 0;
  // A lindram::tables::Media_Source_Kind.
  std::int32_t m_media_source = 0;
  // Row of the media geometry sub-table of the current model class and media source; always
  // a row of that sub-table once a page has selected its media (0 before).
  std::int32_t m_media_size_index = 0;
  std::int32_t m_print_mode_row = 0;
  Raster_Settings m_settings{};
  Raster_Settings m_settings_360{};
  Raster_Settings m_settings_720{};
  std::array<std::int32_t, paper_kind_mode_count> m_paper_kind_mode{};
  // Colour substitution: on, everything black, and the three rows.
  std::int32_t m_change_color = 0;
  std::int32_t m_draw_to_black = 0;
  std::array<std::int32_t, 3> m_convert_color{};
  std::array<Raster_RGB, 3> m_compare_rgb{};
  std::array<Raster_RGB, 3> m_swap_rgb{};
  // Per page: palette index of each colour to replace (-1: none), colour lookup index of each
  // replacement, and of black for draw-to-black.
  std::array<std::int32_t, 3> m_compare_index{};
  std::array<std::int32_t, 3> m_swap_index{};
  std::int32_t m_black_index = 0;
  // The rows actions' converted row; the RGB rows action keeps its own with its source.
  lindram::device::Row_Buffer m_row_buffer;
  lindram::device::Converted_Row m_converted_rgb_row;
#if LINDRAM_PAGE_IMAGE_KX80
  // Host 8: the older image engine library's page image, held directly.
  lindram::device::Page_Image m_page_image;
  lindram::device::Page_Image& page() { return m_page_image; }
  const lindram::device::Page_Image& page() const { return m_page_image; }
#else
  Raster_Buffer m_raster;
  Raster_Buffer& page() { return m_raster; }
  const Raster_Buffer& page() const { return m_raster; }
#endif
};
