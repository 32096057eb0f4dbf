// The driver library's start-up: finding its language resource library, refusing to load
// without one, and freeing it at unload.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/corra/zr_error_handler.h"
#include "platform/morvane/zr_meta_capabilities.h"
#include "platform/morvane/zr_plotter_class_factory.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/release/host_text.h"
#include "platform/vomra/language.h"
#include "platform/win/modules.h"
#include "tests/definition/staged_tree.h"
#include "tests/support/release_rules.h"
#include "tests/support/temp_folder.h"

namespace lindram::test {
namespace {

const std::u16string kMissingText =
    u"DLL not found: " + win::wide_text(resource_library_display_name());

// The maker suffix of a definition built by the loaded driver: tells which resource library
// the driver found (the one without entry 2 gives an empty suffix).
host_string maker_suffix(const host::Driver_Library& library) {
  const auto factory = library.create_class_factory();
  const ZR_Smart_Pointer<ZR_Error_Handler> handler(new ZR_Error_Handler(nullptr));
  const ZR_Smart_Pointer<ZR_Plotter_Definition> definition(
      factory->ZD_Create_Plotter_Definition(handler));
  return host_string(definition->get_meta_capabilities()->get_maker_suffix().view());
}

enum class Place { language_folder, beside_driver };

// The maker suffix of the library found; none: the load fails and says so.
using Found = std::optional<host_string>;

struct SearchCase {
  const char* name;
  std::vector<std::pair<Place, bool>> libraries;  // where, and whether it has the maker format
  Found language_folder_first;                    // hosts from 11
  Found beside_only;                              // hosts up to 10.1
};

TEST(StartUp, FindsTheResourceLibraryWhereTheReleaseLooks) {
  const std::vector<SearchCase> cases = {
      {"language folder only", {{Place::language_folder, true}}, HT(" - by TARVO"), std::nullopt},
      {"beside the driver only",
       {{Place::beside_driver, true}},
       HT(" - by TARVO"),
       HT(" - by TARVO")},
      {"both, the complete one in the language folder",
       {{Place::language_folder, true}, {Place::beside_driver, false}},
       HT(" - by TARVO"),
       HT("")},
      {"both, the complete one beside",
       {{Place::language_folder, false}, {Place::beside_driver, true}},
       HT(""),
       HT(" - by TARVO")},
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
    const Found& expected =
        release_rules().language_folder ? c.language_folder_first : c.beside_only;
    const auto library = tree.load();
    if (!expected) {
      EXPECT_EQ(library, nullptr);
      EXPECT_EQ(tree.agent().texts(), std::vector<std::u16string>{kMissingText});
      continue;
    }
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(maker_suffix(*library), *expected);
    EXPECT_TRUE(tree.agent().message_boxes().empty());
  }
}

TEST(StartUp, ADotInAFolderNameIsNoExtension) {
  // C:\drv.d\tarvo has no extension: its resource library is C:\drv.d\tarvoRes.dll, never
  // C:\drvRes.dll in the folder above, whatever lies there.
  StagedTree tree(HT("drv.d"), HT("tarvo"));
  tree.put(staged_driver(), HT("drv.d\\tarvo"));
  tree.put_resources();
  tree.put_capability_file();
  tree.put(resources_without_maker_suffix(), HT("drvRes.dll"));
  const auto library = host::Driver_Library::load(win::wide_text(tree.in_folder(HT("tarvo"))));
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(maker_suffix(*library), HT(" - by TARVO"));
}

TEST(StartUp, WithoutResourceLibraryTheLoadFailsWithOneMessage) {
  StagedTree tree;
  tree.put_driver();
  tree.put_capability_file();
  EXPECT_EQ(tree.load(), nullptr);
  ASSERT_EQ(tree.agent().message_boxes().size(), 1u);
  EXPECT_EQ(tree.agent().texts().front(), kMissingText);
  EXPECT_EQ(GetModuleHandleW(win::wide_text(tree.driver_path()).c_str()), nullptr);
}

TEST(StartUp, RenamedDriverLooksForItsOwnTitleButNamesTheBuildsLibrary) {
  {
    StagedTree tree(HT("drivers"), HT("renamed"));
    tree.install();
    EXPECT_NE(tree.load(), nullptr);
    EXPECT_TRUE(tree.agent().message_boxes().empty());
  }
  {
    StagedTree tree(HT("drivers"), HT("renamed"));
    tree.put_driver();
    // The build's own name, where this release looks.
    const host_string folder =
        release_rules().language_folder ? HT("drivers\\en\\") : HT("drivers\\");
    tree.put(staged_resources(), folder + host_string(release_rules().build_name) + HT("Res.dll"));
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
    host_string folder;
  };
  const Case cases[] = {
      // C:\, the folder, \ and the driver's file name: three characters over.
      {"name cut inside the file name",
       host_string(MAX_PATH - 4 - (build_name().size() + 4) + 3, HT('a'))},
      {"name cut after a folder too long to split",
       host_string(200, HT('a')) + HT("\\") + host_string(54, HT('b'))},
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
  vomra::set_language(HT(""));
  StagedTree tree;
  tree.put_driver();
  tree.put_resources_beside_driver();
  EXPECT_NE(tree.load(), nullptr);
  vomra::set_language(HT("en"));
}

TEST(StartUp, UnloadFreesTheResourceLibraryExactlyOnce) {
  StagedTree tree;
  tree.install();
  const std::u16string resources = win::wide_text(tree.resources_path());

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
