#include "platform/corra/zr_exception.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/corra/testing.h"
#include "platform/corra/zr_error.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/corra/zr_severe_error.h"
#include "platform/win/string_resources.h"

namespace {

HINSTANCE fake_library() {
  static int anchor = 0;
  return reinterpret_cast<HINSTANCE>(&anchor);
}

// A resource library with strings 100 and 7 (longer than the message buffer).
int load_fake_string(HINSTANCE library, unsigned id, char16_t* buffer, int size) {
  std::u16string text;
  if (library == fake_library() && id == 100) text = u"INTERNAL ERROR - Memory allocation";
  if (library == fake_library() && id == 7) text.assign(5000, u'x');
  if (text.empty() || size <= 0) return 0;
  const auto length = std::min(text.size(), static_cast<std::size_t>(size - 1));
  text.copy(buffer, length);
  buffer[length] = u'\0';
  return static_cast<int>(length);
}

class Exception : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = corra::set_string_loader(&load_fake_string); }
  void TearDown() override { corra::set_string_loader(previous_); }
  corra::String_Loader previous_ = nullptr;
};

TEST_F(Exception, KeepsItsOwnCopiesOfTheTexts) {
  char16_t function[] = u"RASTER_Driver::begin_picture";
  char16_t detail[] = u"m_plotter_io";
  ZR_Error error(fake_library(), 100, function, detail, u"$Workfile: raster $ $Revision: 37 $");
  function[0] = detail[0] = u'#';

  EXPECT_EQ(error.resource_handle(), fake_library());
  EXPECT_EQ(error.message_number(), 100);
  EXPECT_TRUE(error.function_text() == u"RASTER_Driver::begin_picture");
  EXPECT_TRUE(error.detail_text() == u"m_plotter_io");
  EXPECT_TRUE(error.revision_text() == u"$Workfile: raster $ $Revision: 37 $");
  EXPECT_TRUE(error.trail().empty());
}

TEST_F(Exception, NullTextsAreEmpty) {
  ZR_Severe_Error error(nullptr, 0, nullptr, nullptr, nullptr);
  EXPECT_TRUE(error.function_text().empty());
  EXPECT_TRUE(error.detail_text().empty());
  EXPECT_TRUE(error.revision_text().empty());
}

TEST_F(Exception, TrailKeepsTheFirst32Names) {
  ZR_Error error(nullptr, 1000, u"f", u"d", u"r");
  error.add_to_trail(nullptr);
  for (int i = 0; i < 40; ++i) {
    const std::u16string name = u"step " + std::u16string(1, static_cast<char16_t>(u'A' + i));
    error.add_to_trail(name.c_str());
  }
  ASSERT_EQ(error.trail().size(), ZR_Exception::max_trail);
  EXPECT_TRUE(error.trail().front() == u"step A");
  EXPECT_TRUE(error.trail().back() == std::u16string(u"step ") + static_cast<char16_t>(u'A' + 31));
}

TEST_F(Exception, MessageTextComesFromTheLibraryOrTheHostTable) {
  struct Case {
    const char* name;
    HINSTANCE library;
    int number;
    std::u16string text;
  };
  const Case cases[] = {
      {"library string", fake_library(), 100, u"INTERNAL ERROR - Memory allocation"},
      {"library lacks it", fake_library(), 101, u""},
      {"negative number", fake_library(), -1, u""},
      {"host message", nullptr, corra::message::malformed_property_file,
       u"Malformed property file"},
      {"host file missing", nullptr, corra::message::property_file_not_found,
       u"Property file not found"},
      {"unknown host message", nullptr, 100, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZR_Error error(c.library, c.number, nullptr, nullptr, nullptr);
    EXPECT_TRUE(error.message_text() == c.text);
  }
}

TEST_F(Exception, LongLibraryStringIsCutToTheBuffer) {
  ZR_Error error(fake_library(), 7, nullptr, nullptr, nullptr);
  EXPECT_EQ(error.message_text().length(), 4095u);
}

TEST_F(Exception, LibraryTextsComeThroughLoadStringUnlessReplaced) {
  EXPECT_EQ(previous_, &LoadStringW);
}

TEST_F(Exception, WithoutALoaderLibraryTextsAreEmpty) {
  corra::set_string_loader(nullptr);
  ZR_Error error(fake_library(), 100, nullptr, nullptr, nullptr);
  EXPECT_TRUE(error.message_text().empty());
}

TEST_F(Exception, PointerThrowIsOwnedAndFreed) {
  const long live = corra::testing::live_objects();
  try {
    throw new ZR_Severe_Error(nullptr, corra::message::malformed_property_file, u"QV_Object::load",
                              u"plot.DRC(3): bad line", nullptr);
  } catch (ZR_Exception* thrown) {
    ZR_Exception_Owner owned = ZR_Take_Exception(thrown);
    owned->add_to_trail(u"ZR_RASTER_Plotter_Definition::initMetaCaps");
    EXPECT_NE(dynamic_cast<ZR_Severe_Error*>(owned.get()), nullptr);
    EXPECT_EQ(owned->trail().size(), 1u);
  }
  EXPECT_EQ(corra::testing::live_objects(), live);
}

TEST_F(Exception, RaiseThrowsByValueKeepingTheClass) {
  ZR_Exception_Owner owned(new ZR_Severe_Error(nullptr, 1001, u"load", u"x.DRC", nullptr));
  owned->add_to_trail(u"caller");
  try {
    owned->raise();
  } catch (const ZR_Severe_Error& error) {
    EXPECT_TRUE(error.detail_text() == u"x.DRC");
    EXPECT_EQ(error.trail().size(), 1u);
    return;
  } catch (...) {
  }
  ADD_FAILURE() << "not thrown as ZR_Severe_Error";
}

}  // namespace
