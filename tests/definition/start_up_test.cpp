// The driver library's start-up: finding its language resource library, refusing to load
// without one, and freeing it at unload.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/corra/zr_error_handler.h"
#include "platform/morvane/zr_meta_capabilities.h"
#include "platform/morvane/zr_plotter_class_factory.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/release/host_release.h"
#include "platform/vomra/language.h"
#include "platform/win/modules.h"
#include "tests/definition/staged_tree.h"
#include "tests/support/temp_folder.h"

namespace lindram::test {
namespace {

const std::u16string kMissingText =
    std::u16string(u"DLL not found: ") + release::resource_dll_display_name;

// The maker suffix of a definition built by the loaded driver: tells which resource library
// the driver found (the one without entry 2 gives an empty suffix).
std::u16string maker_suffix(const host::DriverLibrary& library) {
  const auto factory = library.create_class_factory();
  const ZR_Smart_Pointer<ZR_Error_Handler> handler(new ZR_Error_Handler(nullptr));
  const ZR_Smart_Pointer<ZR_Plotter_Definition> definition(
      factory->ZD_Create_Plotter_Definition(handler));
  return std::u16string(definition->get_meta_capabilities()->get_maker_suffix().view());
}

enum class Place { language_folder, beside_driver };

struct SearchCase {
  const char* name;
  std::vector<std::pair<Place, bool>> libraries;  // where, and whether it has the maker format
  std::u16string expected_suffix;
};

TEST(StartUp, FindsTheResourceLibraryLanguageFolderFirst) {
  const std::vector<SearchCase> cases = {
      {"language folder only", {{Place::language_folder, true}}, u" - by TARVO"},
      {"beside the driver only", {{Place::beside_driver, true}}, u" - by TARVO"},
      {"both, language folder wins",
       {{Place::language_folder, true}, {Place::beside_driver, false}},
       u" - by TARVO"},
      {"both, language folder wins over a complete one",
       {{Place::language_folder, false}, {Place::beside_driver, true}},
       u""},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    StagedTree tree;
    tree.put_driver();
    tree.put_capability_file();
    for (const auto& [place, complete] : c.libraries) {
      const auto source = complete ? staged_resources() : resources_without_maker_suffix();
      if (place == Place::language_folder) {
        tree.put_resources_in_language_folder(source);
      } else {
        tree.put_resources_beside_driver(source);
      }
    }
    const auto library = tree.load();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(maker_suffix(*library), c.expected_suffix);
    EXPECT_TRUE(tree.agent().message_boxes().empty());
  }
}

TEST(StartUp, WithoutResourceLibraryTheLoadFailsWithOneMessage) {
  StagedTree tree;
  tree.put_driver();
  tree.put_capability_file();
  EXPECT_EQ(tree.load(), nullptr);
  ASSERT_EQ(tree.agent().message_boxes().size(), 1u);
  EXPECT_EQ(tree.agent().texts().front(), kMissingText);
  EXPECT_EQ(GetModuleHandleW(tree.driver_path().c_str()), nullptr);
}

TEST(StartUp, RenamedDriverLooksForItsOwnTitleButNamesTheBuildsLibrary) {
  {
    StagedTree tree(u"drivers", u"renamed");
    tree.install();
    EXPECT_NE(tree.load(), nullptr);
    EXPECT_TRUE(tree.agent().message_boxes().empty());
  }
  {
    StagedTree tree(u"drivers", u"renamed");
    tree.put_driver();
    tree.put(staged_resources(),
             u"drivers\\en\\" + std::u16string(release::build_name) + u"Res.dll");
    EXPECT_EQ(tree.load(), nullptr);
    ASSERT_EQ(tree.agent().message_boxes().size(), 1u);
    EXPECT_EQ(tree.agent().texts().front(), kMissingText);
  }
}

// Runs in a temporary current folder that holds a resource library under the relative names a
// path without its folder would compose, "Res.dll" and "en\Res.dll".
class PlantedCurrentFolder {
 public:
  PlantedCurrentFolder() : m_previous(std::filesystem::current_path()) {
    for (const char16_t* name : {u"Res.dll", u"en\\Res.dll"}) {
      const auto to = m_folder.linux_path(name);
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(staged_resources(), to);
    }
    std::filesystem::current_path(m_folder.path());
  }
  PlantedCurrentFolder(const PlantedCurrentFolder&) = delete;
  PlantedCurrentFolder& operator=(const PlantedCurrentFolder&) = delete;
  ~PlantedCurrentFolder() { std::filesystem::current_path(m_previous); }

 private:
  TempFolder m_folder{'D'};
  std::filesystem::path m_previous;
};

TEST(StartUp, PathTooLongForItsBuffersFindsNoResourceLibrary) {
  // The module name is read into 260 characters and its folder split into 256: a driver whose
  // path does not fit names no folder to look in. It must not compose a name from what is left
  // (the second case cuts the name right after a backslash, so the folder is 257 characters
  // and does not split), and says that its resource library is missing.
  struct Case {
    const char* name;
    std::u16string folder;
  };
  const Case cases[] = {
      {"name cut inside the file name", std::u16string(230, u'a')},
      {"name cut after a folder too long to split",
       std::u16string(200, u'a') + u"\\" + std::u16string(54, u'b')},
  };
  const PlantedCurrentFolder planted;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StagedTree tree(c.folder);
    tree.install();
    tree.put_resources_beside_driver();
    ASSERT_GE(tree.driver_path().size(), MAX_PATH);
    EXPECT_EQ(tree.load(), nullptr);
    ASSERT_EQ(tree.agent().message_boxes().size(), 1u);
    EXPECT_EQ(tree.agent().texts().front(), kMissingText);
  }
}

TEST(StartUp, EmptyLanguageNameTriesBesideTheDriverTwice) {
  vomra::set_language(u"");
  StagedTree tree;
  tree.put_driver();
  tree.put_resources_beside_driver();
  EXPECT_NE(tree.load(), nullptr);
  vomra::set_language(u"en");
}

TEST(StartUp, UnloadFreesTheResourceLibraryExactlyOnce) {
  StagedTree tree;
  tree.install();
  const std::u16string resources = tree.in_language_folder(tree.driver_title() + u"Res.dll");

  auto library = tree.load();
  ASSERT_NE(library, nullptr);
  // A reference of our own: the driver's unload must take away its one reference only.
  HMODULE ours = LoadLibraryW(resources.c_str());
  ASSERT_NE(ours, nullptr);
  library.reset();
  EXPECT_EQ(GetModuleHandleW(resources.c_str()), ours);
  FreeLibrary(ours);
  EXPECT_EQ(GetModuleHandleW(resources.c_str()), nullptr);
}

}  // namespace
}  // namespace lindram::test
