// What every page sets up before the host draws it: job name, grey or colour output, colour
// lookup, page raster, the print engine's presence, media, paper and substitution indexes.
#include <gtest/gtest.h>

#include <cstdint>

#include <string>

#include "device/page_image.h"
#include "host/host_text_utf8.h"
#include "platform/release/host_text.h"
#include "platform/win/message_box.h"
#include "platform/win/text_encoding.h"
#include "tests/device/staged/host_error.h"
#include "tests/device/staged/staged_device.h"
#include "tests/support/page_image_fault.h"
#if !LINDRAM_PAGE_IMAGE_KX80
#include "platform/ovra/rgb_palette_model.h"
#endif

namespace page_imaging = lindram::device::page_imaging;
namespace page_image = lindram::device::page;

namespace lindram::test {
namespace {

// Colour `index` of an indexed page image's palette.
std::uint32_t palette_colour(const page_imaging::Image& image, int index) {
#if LINDRAM_PAGE_IMAGE_KX80
  return image.paletteColour(index);
#else
  // With the KX80 page image the image reports its own palette colours; otherwise they sit in the
  // image's colour model, and a model that is not an RGB palette model yields 0 for every index.
  const auto* model = dynamic_cast<const Ovra::RgbPaletteModel*>(&image.model());
  return model != nullptr ? model->colour(index) : 0;
#endif
}

using device::Color_Lookup;
using device::Color_Lookup_Entry;

// Splits an ARGB palette word into red, green and blue and drops alpha; for example 0xFF4080FF
// gives {64, 128, 255}.
Color_Lookup_Entry rgb_of(std::uint32_t argb) {
  return {static_cast<std::int32_t>((argb >> 16) & 0xFF),
          static_cast<std::int32_t>((argb >> 8) & 0xFF), static_cast<std::int32_t>(argb & 0xFF)};
}

// The first palette index of a colour.
int palette_index(const RASTER_Driver& device, Color_Lookup_Entry rgb) {
  // Scans upward from index 0, so where a colour repeats the lowest index is returned; -1 means no
  // entry matches, and callers check for that before using the result as a lookup subscript.
  for (int i = 0; i < 256; ++i) {
    if (rgb_of(device.m_palette.get_entry(i)) == rgb) return i;
  }
  return -1;
}

// Packs a colour in the configuration items' order, red in the low byte and blue in bits 16 to 23,
// which is the reverse of the palette words: kRed gives 0xFF and kBlue gives 0xFF0000.
std::int32_t long_of(Color_Lookup_Entry rgb) { return rgb.red | rgb.green << 8 | rgb.blue << 16; }

// Configures substitution row `row`: it turns on colour changing and that row's conversion, and
// sets the row's compare and swap colours as packed longs. The tests call it once per row before
// the device opens and expect every row to take effect.
void substitute(StagedDevice& staged, int row, Color_Lookup_Entry compare,
                Color_Lookup_Entry swap) {
  const std::string n = std::to_string(row);
  staged.configure(boolean_item("RASTER_ChangeColor", 1) +
                   boolean_item("RASTER_ConvertColor" + n, 1) +
                   long_item("RASTER_RGB_Compare" + n + "_IndexColor", long_of(compare)) +
                   long_item("RASTER_RGB_Swap" + n + "_IndexColor", long_of(swap)));
}

// Pure primaries, used both as palette colours to search for and as compare and swap colours.
constexpr Color_Lookup_Entry kRed{255, 0, 0};
constexpr Color_Lookup_Entry kGreen{0, 255, 0};
constexpr Color_Lookup_Entry kBlue{0, 0, 255};

// The job name is the document's name after the last backslash, with only its last extension
// replaced by .lrd, converted to code page 1252 and cut to 126 bytes. A 122-letter name keeps
// ".lrd", a 124-letter one keeps ".l", and a 200-letter one keeps 126 letters.
TEST(DevicePage, JobName) {
  const host_string a122(122, HT('a'));
  const host_string b124(124, HT('b'));
  const host_string c200(200, HT('c'));
  struct Case {
    host_string document;
    std::string job;
  };
  const Case cases[] = {
      {HT(""), ".lrd"},
      {HT("plan"), "plan.lrd"},
      {HT("C:\\drawings\\sheet.v2.dwg"), "sheet.v2.lrd"},
      {HT("\\\\server\\share\\floor 1.dwg"), "floor 1.lrd"},
      {HT("C:\\d\\") + a122 + HT(".dwg"), std::string(122, 'a') + ".lrd"},
      {HT("C:\\d\\") + b124 + HT(".dwg"), std::string(124, 'b') + ".l"},
      {HT("C:\\d\\") + c200 + HT(".dwg"), std::string(126, 'c')},
      // Code page 1252 has the accented letters and the euro sign; the rest is replaced.
      {win::host_text(u"C:\\d\\\u00DCn\u00EFc\u00F6d\u00E9\u20AC \u56FE.dwg"),
       "\xDCn\xEF"
       "c\xF6"
       "d\xE9\x80 ?.lrd"},
      {win::host_text(u"C:\\d\\smile\U0001F600.dwg"), "smile?.lrd"},
  };
  // One device serves every case, so each begin_page must set the job name afresh with nothing
  // left over from the previous document.
  StagedDevice staged;
  staged.open();
  for (const Case& c : cases) {
    SCOPED_TRACE(host::utf8_of(c.document));
    staged.begin_page(c.document);
    EXPECT_EQ(std::string(staged.probe().engine_job_name()), c.job);
  }
}

// The stand-in host sets a page up in every colour system, as the print job and the drawing
// callbacks find it.
TEST(DevicePage, PageRasterPerColourSystem) {
  // pixel_types is the device's three pixel types, bits is the page image's bits per pixel, and
  // grey_output and indexed_mono are the print job's flags as the probe reads them back.
  struct Case {
    const char* name;
    int entry;
    std::array<std::int32_t, 3> pixel_types;
    std::int32_t bits;
    bool grey_output;
    bool indexed_mono;
  };
  // Only the indexed grey entry sets indexed_mono, and no case sets grey_output.
  const Case cases[] = {
      {"indexed", indexed_360, {1, 1, 3}, 8, false, false},
      {"indexed grey", grey_720, {1, 1, 3}, 8, false, true},
      {"RGB", rgb_720, {3, 3, 3}, 32, false, false},
      {"bitonal", bitonal_360, {0, 0, 3}, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StagedDevice staged;
    // The progress object given to the session before opening is the one the device must hold
    // after the page begins.
    ZR_Progress progress;
    staged.session().set_progress(&progress);
    staged.configure(media_lines("P3", "A4_Manual_Feed") + res_color_mem_line(c.entry));
    RASTER_Driver& device = staged.open();
    staged.begin_page(HT("C:\\drawings\\sheet.dwg"));

    EXPECT_EQ(device.m_progress, &progress);
    EXPECT_EQ(device.m_pixel_types, c.pixel_types);
    // Opening leaves the page number at 1, and the first page moves it to 2.
    EXPECT_EQ(device.m_page_number, 2);
    const page_imaging::Image* image = page_image::image(device.page());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isValid());
    EXPECT_NE(page_image::context(device.page()), nullptr);
    // The image has one more column and one more row than the raster extents, so column
    // m_raster_width and row m_raster_height are pixels inside it.
    EXPECT_EQ(image->width(), device.m_raster_width + 1);
    EXPECT_EQ(image->height(), device.m_raster_height + 1);
    EXPECT_EQ(page_image::bits(*image), c.bits);
    EXPECT_EQ(staged.probe().grey_output(), c.grey_output);
    EXPECT_EQ(staged.probe().indexed_mono(), c.indexed_mono);
    EXPECT_EQ(device.m_media_source, 3);
    // A4_Manual_Feed on source P3 is size index 0 of that source.
    EXPECT_EQ(device.m_media_size_index, 0);
    EXPECT_EQ(device.m_plotter_io->get_document_info().document_name,
              HT("C:\\drawings\\sheet.dwg"));
    // Only the 8-bit indexed images carry a palette, so the palette check runs only in those
    // cases.
    if (c.bits == 8) {
      // The image palette carries the palette's own colours, red in the low byte.
      for (int i = 0; i < 256; ++i) {
        const Color_Lookup_Entry rgb = rgb_of(device.m_palette.get_entry(i));
        // The expected word rebuilds the colour with red in the low byte and forces alpha to 0xFF,
        // while the device palette keeps red in bits 16 to 23.
        EXPECT_EQ(
            palette_colour(*image, i),
            0xFF000000u | static_cast<std::uint32_t>(rgb.blue << 16 | rgb.green << 8 | rgb.red))
            << i;
      }
    }
  }
}

// On a grey indexed page each palette colour becomes an equal-channel grey. Greys and white keep
// their level, while the primaries map to different levels, green the lightest and blue the
// darkest.
TEST(DevicePage, GreyLookupOfAnIndexedPage) {
  StagedDevice staged;
  // The background colour becomes palette entry 0, so mid grey {128, 128, 128} is found at index
  // 0, the lowest index that holds it.
  staged.configure(long_item("RASTER_RGB_Back_Color", 0x808080) + res_color_mem_line(grey_360));
  const RASTER_Driver& device = staged.open();
  staged.begin_page();
  const Color_Lookup& lookup = staged.probe().color_lookup();
  struct Case {
    Color_Lookup_Entry colour;
    Color_Lookup_Entry printed;
  };
  const Case cases[] = {{kRed, {76, 76, 76}},
                        {kGreen, {150, 150, 150}},
                        {kBlue, {28, 28, 28}},
                        {{128, 128, 128}, {128, 128, 128}},
                        {{255, 255, 255}, {255, 255, 255}}};
  for (const Case& c : cases) {
    const int index = palette_index(device, c.colour);
    // Stops the case before a -1 index could be used as a lookup subscript.
    ASSERT_GE(index, 0);
    EXPECT_EQ(lookup[static_cast<std::size_t>(index)], c.printed) << "palette index " << index;
  }
}

TEST(DevicePage, SubstitutionIndexes) {
  // Row 1 replaces red by a colour nowhere in the lookup: the lookup entry of red takes it.
  StagedDevice staged;
  substitute(staged, 1, kRed, {1, 2, 3});
  substitute(staged, 2, {1, 1, 1}, kBlue);  // a colour the palette lacks
  substitute(staged, 3, kGreen, kBlue);     // a replacement the lookup has
  staged.configure(res_color_mem_line(indexed_360));
  RASTER_Driver& device = staged.open();
  staged.begin_page();
  const Color_Lookup& lookup = staged.probe().color_lookup();
  const int red = palette_index(device, kRed);
  const int green = palette_index(device, kGreen);
  const int blue = palette_index(device, kBlue);

  // Row 1 finds red but not its replacement, so both its indexes are red's. Row 2's compare colour
  // is absent, so both its indexes are -1. Row 3 finds green and blue, so it compares at green and
  // swaps to blue.
  EXPECT_EQ(device.m_compare_index, (std::array<std::int32_t, 3>{red, -1, green}));
  EXPECT_EQ(device.m_swap_index, (std::array<std::int32_t, 3>{red, -1, blue}));
  // The replacement that row 1 could not find is written into red's lookup entry.
  EXPECT_EQ(lookup[static_cast<std::size_t>(red)], (Color_Lookup_Entry{1, 2, 3}));
  EXPECT_EQ(lookup[static_cast<std::size_t>(green)], kGreen) << "kept from the palette fill";

  // The next page leaves the substituted entries as they were, so the replacement written for
  // row 1 is found in place.
  staged.begin_page();
  EXPECT_EQ(lookup[static_cast<std::size_t>(red)], (Color_Lookup_Entry{1, 2, 3}));
  // Because the colour written on the first page is now in the lookup, row 1 finds its replacement
  // at red's own index.
  EXPECT_EQ(device.m_swap_index[0], red);
}

// Rows are applied in order. Row 1 writes {9, 8, 7} into red's entry, so row 2 finds that colour
// at red's index and swaps green to red's index instead of writing green's entry.
TEST(DevicePage, LaterRowsFindWhatEarlierRowsWrote) {
  StagedDevice staged;
  substitute(staged, 1, kRed, {9, 8, 7});
  substitute(staged, 2, kGreen, {9, 8, 7});
  staged.configure(res_color_mem_line(indexed_720));
  RASTER_Driver& device = staged.open();
  staged.begin_page();
  const int red = palette_index(device, kRed);
  EXPECT_EQ(device.m_swap_index[0], red);
  EXPECT_EQ(device.m_swap_index[1], red);
  EXPECT_EQ(device.m_compare_index[1], palette_index(device, kGreen));
}

// Even on a grey page, the substituted entry holds the exact replacement colour rather than a grey
// of it.
TEST(DevicePage, GreyPageSubstitutesInColour) {
  StagedDevice staged;
  substitute(staged, 1, kRed, {10, 20, 30});
  staged.configure(res_color_mem_line(grey_360));
  RASTER_Driver& device = staged.open();
  staged.begin_page();
  const int red = palette_index(device, kRed);
  EXPECT_EQ(staged.probe().color_lookup()[static_cast<std::size_t>(red)],
            (Color_Lookup_Entry{10, 20, 30}));
  EXPECT_EQ(device.m_swap_index[0], red);
}

// The black index is the first palette entry that is pure black; when there is none, it is 1. The
// swap indexes are preset to 7 to show that draw-to-black leaves them alone.
TEST(DevicePage, BlackIndexForDrawToBlack) {
  for (const bool black_in_palette : {true, false}) {
    SCOPED_TRACE(black_in_palette ? "with black" : "without black");
    StagedDevice staged;
    // With a white background, entry 0 is not black, so black can only come from the colour cube
    // or the ramp.
    staged.configure(boolean_item("RASTER_ChangeColor", 1) + boolean_item("RASTER_Draw2Black", 1) +
                     long_item("RASTER_RGB_Back_Color", 0xFFFFFF) +
                     res_color_mem_line(indexed_360));
    RASTER_Driver& device = staged.open();
    device.m_swap_index = {7, 7, 7};
    if (!black_in_palette) {
      for (int i = 0; i < 256; ++i) {
        // Every pure black entry is nudged to 0x010101, so no entry matches black.
        if (device.m_palette.get_entry(i) == 0xFF000000u)
          device.m_palette.set_entry(i, 0xFF010101u);
      }
    }
    staged.begin_page();
    EXPECT_EQ(device.m_black_index, black_in_palette ? palette_index(device, {0, 0, 0}) : 1);
    EXPECT_EQ(device.m_swap_index, (std::array<std::int32_t, 3>{7, 7, 7})) << "not touched";
  }
}

// Each page adds 1 to the page number and skips 0: -1 becomes 1, not 0, and INT32_MAX wraps to
// INT32_MIN.
TEST(DevicePage, PageNumberSkipsZero) {
  StagedDevice staged;
  RASTER_Driver& device = staged.open();
  device.m_page_number = -1;
  staged.begin_page();
  EXPECT_EQ(device.m_page_number, 1);
  staged.begin_page();
  EXPECT_EQ(device.m_page_number, 2);
  device.m_page_number = INT32_MAX;  // wraps to the bottom of the range, not past it
  staged.begin_page();
  EXPECT_EQ(device.m_page_number, INT32_MIN);
}

// A positive configured depth selects the colour paper indexes and a negative depth the mono ones,
// for both the mk and pk items.
TEST(DevicePage, PaperIndexesByColourOutput) {
  for (const int depth : {256, -256}) {
    SCOPED_TRACE(depth);
    StagedDevice staged;
    staged.configure(
        long_item("PaperKindMode_mk_color", 1) + long_item("PaperKindMode_mk_mono", 2) +
        long_item("PaperKindMode_pk_color", 3) + long_item("PaperKindMode_pk_mono", 4));
    staged.set_configured_depth(depth);
    RASTER_Driver& device = staged.open();
    staged.begin_page();
    EXPECT_EQ(device.m_paper_index_mk, depth > 0 ? 1 : 2);
    EXPECT_EQ(device.m_paper_index_pk, depth > 0 ? 3 : 4);
  }
}

// The first page fills the lookup on an indexed system. After the definition is switched to an RGB
// entry with depth -4, the next page prints grey without indexed mono and leaves that lookup as it
// was.
TEST(DevicePage, RgbPageWithNegativeDepthPrintsGrey) {
  StagedDevice staged;
  staged.configure(res_color_mem_line(indexed_360));
  RASTER_Driver& device = staged.open();
  staged.begin_page();
  const Color_Lookup lookup = staged.probe().color_lookup();

  // set_up_device hands the new definition to the open device, so the next page uses the depth -4
  // entry.
  staged.configure(res_color_mem_line(staged.add_res_color_mem(360.0f, 360.0f, -4, 1)));
  staged.session().set_up_device();
  staged.begin_page();
  EXPECT_EQ(device.m_color_system, 1);
  EXPECT_TRUE(staged.probe().grey_output());
  EXPECT_FALSE(staged.probe().indexed_mono());
  EXPECT_EQ(staged.probe().color_lookup(), lookup);
}

// Colour system 3 is forced after opening. The page then fails before the page number moves on,
// before any image is made and before the lookup changes, but after the job name has been set.
TEST(DevicePage, UnknownColourSystemFailsBeforeTheRaster) {
  StagedDevice staged;
  RASTER_Driver& device = staged.open();
  device.m_color_system = 3;
  const Color_Lookup lookup = staged.probe().color_lookup();
  const auto error = host_error_of([&] { staged.begin_page(HT("C:\\late.dwg")); });
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->severe);
  EXPECT_EQ(error->number, 102);
  EXPECT_EQ(error->function, HT("RASTER_Driver::begin_picture"));
  EXPECT_EQ(error->detail, HT("Invalid color system or palette depth"));
  EXPECT_EQ(device.m_page_number, 1);
  EXPECT_EQ(page_image::image(device.page()), nullptr);
  EXPECT_EQ(staged.probe().color_lookup(), lookup);
  EXPECT_EQ(std::string(staged.probe().engine_job_name()), "late.lrd") << "set before the test";
}

// Each fault in making the page image ends the page with its own detail text. Both image and
// context are released, the page number has already advanced, and no message box is shown.
TEST(DevicePage, PageRasterChecks) {
  struct Case {
    page_imaging::Fault fault;
    host_string detail;
  };
  const Case cases[] = {
      {page_imaging::Fault::no_image, HT("Image Engine main image creation failure")},
      {page_imaging::Fault::invalid_image, HT("Image Engine: Image is invalid")},
      {page_imaging::Fault::no_context, HT("Image Engine make write context failure")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(host::utf8_of(c.detail));
    StagedDevice staged;
    RASTER_Driver& device = staged.open();
    std::optional<Host_Error> error;
    {
      // The fault lasts only for this begin_page and is lifted before the checks and the next
      // case.
      const page_imaging::ScopedFault fault(c.fault);
      error = host_error_of([&] { staged.begin_page(); });
    }
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->severe);
    EXPECT_EQ(error->number, 102);
    EXPECT_EQ(error->function, HT("RASTER_Driver::begin_picture"));
    EXPECT_EQ(error->detail, c.detail);
    EXPECT_EQ(page_image::image(device.page()), nullptr) << "released";
    EXPECT_EQ(page_image::context(device.page()), nullptr);
    EXPECT_EQ(device.m_page_number, 2) << "the page number had moved on";
    EXPECT_TRUE(staged.tree().agent().message_boxes().empty()) << "no engine test yet";
  }
}

// With the print engine removed after opening, the page shows one error box and reports a severe
// error with an empty detail. It fails before the document name is passed on or the media is
// selected, and the previous raster is kept.
TEST(DevicePage, MissingPrintEngine) {
  StagedDevice staged;
  staged.configure(media_lines("P1", "A3_Save_Roll_Paper"));
  RASTER_Driver& device = staged.open();
  staged.remove_engine();

  const auto error = host_error_of([&] { staged.begin_page(HT("C:\\first.dwg")); });
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->severe);
  EXPECT_EQ(error->number, 102);
  EXPECT_EQ(error->function, HT("RASTER_Driver::begin_picture"));
  EXPECT_EQ(error->detail, HT(""));
  const auto& boxes = staged.tree().agent().message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].text, u"T_KZPW31.DLL has not been installed.");
  EXPECT_EQ(boxes[0].caption, u"Serious Lindram error");
  EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONERROR);
  EXPECT_NE(page_image::image(device.page()), nullptr) << "the raster stays until the next page";
  EXPECT_TRUE(device.m_plotter_io->get_document_info().document_name.empty());
  EXPECT_EQ(device.m_media_source, 0) << "media not selected";

  // Once the engine is back, the next page proceeds normally, passing on its document and
  // selecting source P1, and no further box appears.
  staged.install_engine();
  staged.begin_page(HT("C:\\second.dwg"));
  EXPECT_EQ(device.m_plotter_io->get_document_info().document_name, HT("C:\\second.dwg"));
  EXPECT_EQ(device.m_media_source, 1);
  EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
}  // namespace lindram::test
