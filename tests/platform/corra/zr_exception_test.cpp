/*
 * Checks the exception classes. They copy their texts on construction, cap the trail of caller
 * names, and look up the message text either through a swappable string loader or in the host
 * message table. Tests also check ownership of exceptions thrown as pointers and rethrowing by
 * value. The fixture installs a fake loader and restores the previous one afterwards.
 */
#include "platform/corra/zr_exception.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/corra/testing.h"
#include "platform/corra/zr_error.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/corra/zr_severe_error.h"
#include "platform/release/host_text.h"
#include "platform/win/string_resources.h"

namespace {

// The address of a static variable gives a non-null handle that no other library can have. It is
// only compared, never used as a real module.
HINSTANCE fake_library() {
  static int anchor = 0;
  return reinterpret_cast<HINSTANCE>(&anchor);
}

// A resource library with strings 100 and 7 (longer than the message buffer).
int load_fake_string(HINSTANCE library, unsigned id, char16_t* buffer, int size) {
  std::u16string text;
  if (library == fake_library() && id == 100) text = u"INTERNAL ERROR - Memory allocation";
  if (library == fake_library() && id == 7) text.assign(5000, u'x');
  // A size of zero or less returns before buffer[length] could be written.
  if (text.empty() || size <= 0) return 0;
  const auto length = std::min(text.size(), static_cast<std::size_t>(size - 1));
  text.copy(buffer, length);
  buffer[length] = u'\0';
  return static_cast<int>(length);
}

class Exception : public ::testing::Test {
 protected:
  // Keeps the loader that was installed before, so TearDown can put it back and later tests see it
  // unchanged.
  void SetUp() override { previous_ = corra::set_string_loader(&load_fake_string); }
  void TearDown() override { corra::set_string_loader(previous_); }
  corra::String_Loader previous_ = nullptr;
};

TEST_F(Exception, KeepsItsOwnCopiesOfTheTexts) {
  host_char function[] = HT("RASTER_Driver::begin_picture");
  host_char detail[] = HT("m_plotter_io");
  ZR_Error error(fake_library(), 100, function, detail, HT("$Workfile: raster $ $Revision: 37 $"));
  // Overwriting the caller's arrays after construction must not change the error, which proves
  // that it holds its own copies.
  function[0] = detail[0] = HT('#');

  EXPECT_EQ(error.resource_handle(), fake_library());
  EXPECT_EQ(error.message_number(), 100);
  EXPECT_TRUE(error.function_text() == HT("RASTER_Driver::begin_picture"));
  EXPECT_TRUE(error.detail_text() == HT("m_plotter_io"));
  EXPECT_TRUE(error.revision_text() == HT("$Workfile: raster $ $Revision: 37 $"));
  EXPECT_TRUE(error.trail().empty());
}

TEST_F(Exception, NullTextsAreEmpty) {
  ZR_Severe_Error error(nullptr, 0, nullptr, nullptr, nullptr);
  EXPECT_TRUE(error.function_text().empty());
  EXPECT_TRUE(error.detail_text().empty());
  EXPECT_TRUE(error.revision_text().empty());
}

TEST_F(Exception, TrailKeepsTheFirst32Names) {
  ZR_Error error(nullptr, 1000, HT("f"), HT("d"), HT("r"));
  // A null name adds nothing: after it, the first entry is still step A.
  error.add_to_trail(nullptr);
  for (int i = 0; i < 40; ++i) {
    // Builds the names step A, step B and onward. Only the first 32, A through the 32nd letter,
    // are kept.
    const host_string name = HT("step ") + host_string(1, static_cast<host_char>(HT('A') + i));
    error.add_to_trail(name.c_str());
  }
  ASSERT_EQ(error.trail().size(), ZR_Exception::max_trail);
  EXPECT_TRUE(error.trail().front() == HT("step A"));
  EXPECT_TRUE(error.trail().back() ==
              host_string(HT("step ")) + static_cast<host_char>(HT('A') + 31));
}

TEST_F(Exception, MessageTextComesFromTheLibraryOrTheHostTable) {
  struct Case {
    const char* name;
    HINSTANCE library;
    int number;
    host_string text;
  };
  // A non-null handle reads the string from that library. A null handle uses the host table.
  // Unknown or negative numbers give empty text.
  const Case cases[] = {
      {"library string", fake_library(), 100, HT("INTERNAL ERROR - Memory allocation")},
      {"library lacks it", fake_library(), 101, HT("")},
      {"negative number", fake_library(), -1, HT("")},
      {"host message", nullptr, corra::message::malformed_property_file,
       HT("Malformed property file")},
      {"host file missing", nullptr, corra::message::property_file_not_found,
       HT("Property file not found")},
      {"unknown host message", nullptr, 100, HT("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZR_Error error(c.library, c.number, nullptr, nullptr, nullptr);
    EXPECT_TRUE(error.message_text() == c.text);
  }
}

TEST_F(Exception, LongLibraryStringIsCutToTheBuffer) {
  ZR_Error error(fake_library(), 7, nullptr, nullptr, nullptr);
  // The loader copies at most size − 1 characters, so 4095 shows a message buffer of 4096
  // characters including the terminator.
  EXPECT_EQ(error.message_text().length(), 4095u);
}

TEST_F(Exception, LibraryTextsComeThroughLoadStringUnlessReplaced) {
  EXPECT_EQ(previous_, &LoadStringW);
}

TEST_F(Exception, WithoutALoaderLibraryTextsAreEmpty) {
  // Left installed until TearDown restores the previous loader.
  corra::set_string_loader(nullptr);
  ZR_Error error(fake_library(), 100, nullptr, nullptr, nullptr);
  EXPECT_TRUE(error.message_text().empty());
}

TEST_F(Exception, PointerThrowIsOwnedAndFreed) {
  const long live = corra::testing::live_objects();
  try {
    // Thrown as a pointer, so the handler takes ownership of the heap object.
    throw new ZR_Severe_Error(nullptr, corra::message::malformed_property_file,
                              HT("QV_Object::load"), HT("plot.DRC(3): bad line"), nullptr);
  } catch (ZR_Exception* thrown) {
    // ZR_Take_Exception wraps the pointer in an owner that deletes the exception at the end of the
    // catch block. The live count checked afterwards proves it.
    ZR_Exception_Owner owned = ZR_Take_Exception(thrown);
    owned->add_to_trail(HT("ZR_RASTER_Plotter_Definition::initMetaCaps"));
    EXPECT_NE(dynamic_cast<ZR_Severe_Error*>(owned.get()), nullptr);
    EXPECT_EQ(owned->trail().size(), 1u);
  }
  EXPECT_EQ(corra::testing::live_objects(), live);
}

TEST_F(Exception, RaiseThrowsByValueKeepingTheClass) {
  ZR_Exception_Owner owned(new ZR_Severe_Error(nullptr, 1001, HT("load"), HT("x.DRC"), nullptr));
  owned->add_to_trail(HT("caller"));
  try {
    // raise must throw a copy of the exception's dynamic type. Catching it as ZR_Severe_Error
    // returns before ADD_FAILURE, while any other type falls through to it.
    owned->raise();
  } catch (const ZR_Severe_Error& error) {
    EXPECT_TRUE(error.detail_text() == HT("x.DRC"));
    EXPECT_EQ(error.trail().size(), 1u);
    return;
  } catch (...) {
  }
  ADD_FAILURE() << "not thrown as ZR_Severe_Error";
}

}  // namespace
