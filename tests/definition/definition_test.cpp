// The driver's plotter definition: what it tells the host, and how it fails.
#include <gtest/gtest.h>

#include <optional>

#include "platform/corra/testing.h"
#include "platform/corra/zr_error.h"
#include "platform/morvane/zr_family.h"
#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_meta_capabilities.h"
#include "platform/morvane/zr_model.h"
#include "platform/morvane/zr_plotter_configuration.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/release/host_text.h"
#include "tests/definition/loaded_driver.h"
#include "tests/support/release_rules.h"

namespace lindram::test {
namespace {

// What a failed definition threw, whichever way it was thrown.
struct Failure {
  // Fields are copied from the exception so that they outlive it; trail keeps the exception's
  // order.
  int number = 0;
  host_string function;
  host_string detail;
  host_string revision;
  std::vector<host_string> trail;
};

// Each text is copied into an owned host_string, and every trail name is appended in turn.
Failure capture(const ZR_Exception& error) {
  Failure failure{error.message_number(),
                  host_string(error.function_text().view()),
                  host_string(error.detail_text().view()),
                  host_string(error.revision_text().view()),
                  {}};
  for (const ZR_String& name : error.trail()) failure.trail.emplace_back(name.view());
  return failure;
}

// Returns nullopt when construction succeeds; the definition made then is released at once.
std::optional<Failure> build_failure(const LoadedDriver& driver) {
  try {
    driver.definition();
  } catch (const ZR_Exception& error) {
    return capture(error);
  } catch (ZR_Exception* thrown) {
    return capture(*ZR_Take_Exception(thrown));
  }
  return std::nullopt;
}

// The function and revision texts that the driver's own definition errors carry.
constexpr const host_char* kInitMetaCaps = HT("ZR_RASTER_Plotter_Definition::initMetaCaps");
constexpr const host_char* kRevision = HT("$Workfile: rasterpldef $ $Revision: 24 $");

// Checks what a freshly built definition reports through its meta capabilities, its model and its
// shoebox.
TEST(Definition, DescribesTheDriverAndThePrinter) {
  StagedTree tree;
  tree.install();
  LoadedDriver driver(tree);
  const auto definition = driver.definition();
  const auto meta = definition->get_meta_capabilities();

  EXPECT_EQ(meta->get_driver_path(), tree.driver_path().c_str());
  EXPECT_EQ(meta->get_driver_version(), release_rules().version);
  EXPECT_EQ(meta->get_maker_suffix(), HT(" - by TARVO"));
  EXPECT_EQ(meta->get_meta_flag(), 0);
  EXPECT_FALSE(meta->get_family()->get_family_name().empty());
  EXPECT_FALSE(meta->get_family()->get_family_info().empty());
  const auto model = meta->get_model();
  EXPECT_FALSE(model->get_model_name().empty());
  EXPECT_FALSE(model->get_model_info().empty());
  EXPECT_EQ(model->get_driver_locale(), HT("4B00409"));
  EXPECT_EQ(model->get_os_version(), HT("2,10,0"));
  // The vector is compared whole, so both the pairs and their order must match.
  const std::vector<ZR_Model_Entry> entries = {{5, 3}, {5, 4}, {5, 7}, {5, 8}};
  EXPECT_EQ(model->get_model_entries(), entries);

  EXPECT_TRUE(definition->get_plotter_capabilities());
  EXPECT_TRUE(definition->get_plotter_configuration());
  EXPECT_EQ(definition->get_shoebox()->get_lindram_shoebox()->get_default_folder(), HT("c:\\"));
}

// Two constructions give equal meta capabilities. Removing the file then makes a third fail, so
// nothing read earlier is reused.
TEST(Definition, EveryConstructionReadsTheCapabilityFileAgain) {
  StagedTree tree;
  tree.install();
  LoadedDriver driver(tree);
  const auto first = driver.definition();
  const auto second = driver.definition();
  EXPECT_TRUE(*first->get_meta_capabilities() == *second->get_meta_capabilities());

  tree.remove(tree.capability_file_relative());
  const auto failure = build_failure(driver);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->detail, HT("DRC File"));
}

// The tree is staged part by part so that the resources lack string entry 2; the definition must
// still build, with an empty suffix.
TEST(Definition, MissingMakerFormatGivesAnEmptySuffix) {
  StagedTree tree;
  tree.put_driver();
  tree.put_resources(resources_without_maker_suffix());
  tree.put_capability_file();
  LoadedDriver driver(tree);
  EXPECT_EQ(driver.definition()->get_meta_capabilities()->get_maker_suffix(), HT(""));
}

// Built from two string literals that are joined into one long folder.
TEST(Definition, ReadsAModulePathOfAnyLength) {
  // Well beyond the first buffer of 64 characters and its doubling to 128.
  StagedTree tree(HT("drivers\\a_folder_name_that_is_rather_long\\and_another_one_below_it\\")
                      HT("and_a_third_to_pass_the_second_buffer"));
  tree.install();
  LoadedDriver driver(tree);
  const auto path = driver.definition()->get_meta_capabilities()->get_driver_path();
  // More than 128 characters means both buffer sizes were outgrown before the path was read whole.
  EXPECT_GT(path.length(), 128u);
  EXPECT_EQ(path, tree.driver_path().c_str());
}

// number, function and detail are compared only when trail is false.
struct CapabilityFileCase {
  const char* name;
  std::optional<std::string> content;  // none: the file lies beside the driver instead
  int number;
  const host_char* function;
  const host_char* detail;
  bool trail;  // the property file's own error, with the definition's name on its trail
};

// Each case stages a fresh tree with driver and resources, then writes the case's content where
// the capability file belongs.
TEST(Definition, CapabilityFileFailures) {
  const std::vector<CapabilityFileCase> cases = {
      {"only where this release does not look: no fallback", std::nullopt, 103, kInitMetaCaps,
       HT("DRC File"), false},
      {"no printer directory", "QVPF 5\n[\\Other\\Real]\ndescriptor = \"A|B\"\ninfo = \"C|D\"\n",
       100, HT("rasterpldef"), HT("pIter"), false},
      {"first node is a link",
       "QVPF 5\n[\\DPIA_directory\\Other] -> \\DPIA_directory\\Real\n"
       "[\\DPIA_directory\\Real]\ndescriptor = \"A|B\"\ninfo = \"C|D\"\n",
       103, kInitMetaCaps, HT("node_name"), false},
      {"no node at all", "QVPF 5\n[\\DPIA_directory]\n", 103, kInitMetaCaps, HT("node_name"),
       false},
      {"descriptor without a model part",
       "QVPF 5\n[\\DPIA_directory\\Real]\ndescriptor = \"A\"\ninfo = \"C|D\"\n", 103, kInitMetaCaps,
       HT("descriptor"), false},
      {"info missing", "QVPF 5\n[\\DPIA_directory\\Real]\ndescriptor = \"A|B\"\n", 103,
       kInitMetaCaps, HT("descriptor"), false},
      {"malformed", "QVPF 5\n[\\DPIA_directory\\Real\ndescriptor = \"A|B\"\n", 0, nullptr, nullptr,
       true},
      {"truncated inside a text", "QVPF 5\n[\\DPIA_directory\\Real]\ndescriptor = \"A|", 0, nullptr,
       nullptr, true},
  };
  for (const CapabilityFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    StagedTree tree;
    tree.put_driver();
    tree.put_resources();
    const host_string file = tree.driver_title() + HT(".DRC");
    if (c.content) {
      tree.write(tree.capability_file_relative(), *c.content);
    } else {
      // The staged file is copied to the other layout's place, where this release does not look,
      // so construction must fail with 103.
      tree.put(staged_capability_file(), release_rules().language_folder
                                             ? HT("drivers\\") + file
                                             : HT("drivers\\en\\") + file);
    }
    LoadedDriver driver(tree);
    // A failed construction leaves no definition and none of its parts behind.
    const long before = corra::testing::live_objects();
    const auto failure = build_failure(driver);
    EXPECT_EQ(corra::testing::live_objects(), before);
    ASSERT_TRUE(failure);
    // A parser error only has to end its trail with initMetaCaps. The driver's own errors must
    // match number, function, detail and revision and carry no trail.
    if (c.trail) {
      ASSERT_FALSE(failure->trail.empty());
      EXPECT_EQ(failure->trail.back(), kInitMetaCaps);
    } else {
      EXPECT_EQ(failure->number, c.number);
      EXPECT_EQ(failure->function, c.function);
      EXPECT_EQ(failure->detail, c.detail);
      EXPECT_EQ(failure->revision, kRevision);
      EXPECT_TRUE(failure->trail.empty());
    }
  }
}

// The hints help file and topic must match this release's rules.
TEST(Definition, HelpAndUserInterfaceAnswers) {
  StagedTree tree;
  tree.install();
  LoadedDriver driver(tree);
  const auto definition = driver.definition();
  EXPECT_TRUE(definition->Custom_Config_UI_Available());
  ZR_String file, topic;
  EXPECT_TRUE(definition->get_driver_hints_helpfile(file, topic));
  EXPECT_EQ(file, release_rules().help_file);
  EXPECT_EQ(topic, release_rules().hints_topic);
}

}  // namespace
}  // namespace lindram::test
