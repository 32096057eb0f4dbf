// color.dll as the driver finds it: by full path, through its two exports.
#include "platform/colorpick/colorpick.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/framework/c_dc.h"
#include "platform/release/host_text.h"
#include "platform/win/drives.h"
#include "platform/win/modules.h"
#include "test_paths.h"
#include "tests/support/scripted_user_agent.h"

namespace {

using lindram::test::ScriptedUserAgent;

// The folder and the file name are joined with a forward slash; turning the result into a Windows
// path is left to win::to_windows_path.
std::u16string library_path(const std::string& folder) {
  return win::to_windows_path(folder + "/color.dll");
}

// Loads a color.dll and frees it with itself.
class Library {
 public:
  // A failed load leaves module_ null rather than throwing, so the tests check get() against
  // nullptr.
  explicit Library(const std::u16string& path) : module_(LoadLibraryW(path.c_str())) {}
  // Copying is deleted so that only one object owns the handle and FreeLibrary runs once for it.
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  HMODULE get() const { return module_; }
  template <typename Function>
  Function find(const char* name) const {
    // GetProcAddress returns null for a missing export, so find does too; the caller chooses the
    // function pointer type it is cast to.
    return reinterpret_cast<Function>(GetProcAddress(module_, name));
  }

 private:
  HMODULE module_;
};

TEST(ColourPicker, ReturnsTheAgentsAnswerUncheckedAndTheCurrentIndexOnCancel) {
  ScriptedUserAgent agent;
  const Library library(library_path(LINDRAM_STAGE_DIR));
  ASSERT_NE(library.get(), nullptr);
  const auto init = library.find<InitColorDLLFunction>(kInitColorDLLName);
  const auto pick = library.find<DoColorDialogFunction>(kDoColorDialogName);
  ASSERT_NE(init, nullptr);
  ASSERT_NE(pick, nullptr);
  // Init is expected to return 1 on every call, not only the first.
  EXPECT_EQ(init(), 1);
  EXPECT_EQ(init(), 1);  // as often as the driver likes

  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  struct Case {
    std::optional<int> answer;
    int result;
  };
  // The agent's answer comes back unchanged, even -1 and 256; a cancelled pick, the empty answer,
  // returns the second argument, 11, as the current index.
  for (const Case c : {Case{0, 0}, Case{-1, -1}, Case{256, 256}, Case{7, 7}, Case{{}, 11}}) {
    agent.colour(c.answer);
    EXPECT_EQ(pick(&memory, 11, 256, 0, 0), c.result);
  }
  // Each pick asks the agent exactly once.
  ASSERT_EQ(agent.colour_requests().size(), 5u);
  EXPECT_EQ(agent.colour_requests()[0].current_index, 11);
  EXPECT_FALSE(agent.colour_requests()[0].has_palette);

  // With a palette selected the agent is told so.
  LOGPALETTE logical{};
  // 0x300 is the version LOGPALETTE expects; all 256 entries are left zeroed.
  logical.palVersion = 0x300;
  logical.palNumEntries = 256;
  CPalette palette;
  ASSERT_TRUE(palette.CreatePalette(&logical));
  CPalette* previous = memory.SelectPalette(&palette, FALSE);
  agent.colour(3);
  EXPECT_EQ(pick(&memory, 1, 256, 0, 0), 3);
  EXPECT_TRUE(agent.colour_requests().back().has_palette);
  // The previous palette is selected back so that palette, which is destroyed before memory
  // because it was declared after it, is no longer selected in the DC at that point.
  memory.SelectPalette(previous, FALSE);
}

TEST(ColourPicker, VariantsLackAnExportOrAreNoModuleAtAll) {
  const Library no_init(library_path(LINDRAM_COLORPICK_VARIANTS_DIR "/no_init"));
  ASSERT_NE(no_init.get(), nullptr);
  EXPECT_EQ(no_init.find<InitColorDLLFunction>(kInitColorDLLName), nullptr);
  EXPECT_NE(no_init.find<DoColorDialogFunction>(kDoColorDialogName), nullptr);

  const Library no_dialog(library_path(LINDRAM_COLORPICK_VARIANTS_DIR "/no_dialog"));
  ASSERT_NE(no_dialog.get(), nullptr);
  EXPECT_NE(no_dialog.find<InitColorDLLFunction>(kInitColorDLLName), nullptr);
  EXPECT_EQ(no_dialog.find<DoColorDialogFunction>(kDoColorDialogName), nullptr);

  const Library not_a_module(library_path(LINDRAM_COLORPICK_VARIANTS_DIR "/not_a_module"));
  // A file that is no module fails to load at all.
  EXPECT_EQ(not_a_module.get(), nullptr);
}

}  // namespace
