/*
 * Checks that the error handler records each reported error as a report entry and echoes all of
 * its parts to the file it was given.
 */
#include "platform/corra/zr_error_handler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/corra/zr_error.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/release/host_text.h"

namespace {

TEST(ZR_Error_Handler, RecordsAndPrintsEveryPart) {
  // The temporary file is closed by fclose when the test ends, even if an assertion returns early.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> echo(std::tmpfile(), &std::fclose);
  ASSERT_NE(echo, nullptr);
  ZR_Error_Handler handler(echo.get());
  // A null resource handle makes the message text come from the host message table, not from a
  // library.
  ZR_Error error(nullptr, corra::message::property_file_not_found, HT("QV_Object::load"),
                 HT("C:\\drivers\\en\\x.DRC"), nullptr);
  error.add_to_trail(HT("ZR_RASTER_Plotter_Definition::initMetaCaps"));

  handler.report(error);

  ASSERT_EQ(handler.reports().size(), 1u);
  const ZR_Error_Report& entry = handler.reports().front();
  EXPECT_EQ(entry.message_number, corra::message::property_file_not_found);
  EXPECT_TRUE(entry.message_text == HT("Property file not found"));
  EXPECT_TRUE(entry.function_text == HT("QV_Object::load"));
  EXPECT_TRUE(entry.detail_text == HT("C:\\drivers\\en\\x.DRC"));
  ASSERT_EQ(entry.trail.size(), 1u);

  // Rewind so that the echo written by report can be read back from the start.
  std::rewind(echo.get());
  std::string printed(512, '\0');
  // Shrink the buffer to the bytes actually read, so that find does not see the trailing zero
  // characters.
  printed.resize(std::fread(printed.data(), 1, printed.size(), echo.get()));
  for (const char* part :
       {"1001", "Property file not found", "QV_Object::load", "C:\\drivers\\en\\x.DRC",
        "ZR_RASTER_Plotter_Definition::initMetaCaps"}) {
    // Each part only has to appear somewhere in the echo. Their order and layout are not checked.
    EXPECT_NE(printed.find(part), std::string::npos) << part;
  }
}

}  // namespace
