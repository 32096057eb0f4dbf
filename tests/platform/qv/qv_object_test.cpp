/*
 * Tests QV_Object, which loads a property file of a given type into a tree of nodes, links and
 * properties, addressed by paths joined with the separator given to load. The fixture writes a
 * file into a temporary folder and loads it with the backslash separator. The tests then walk
 * nodes with iterators, read property values as text together with their byte sizes, and check
 * that GetProperty stays inside the caller's buffer. A failed load throws a ZR_Error that names
 * QV_Object::load, and the object then answers as empty, having dropped what it held before.
 */
#include "platform/qv/qv_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/corra/zr_error.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "tests/platform/qv/tree_dump.h"
#include "tests/support/temp_folder.h"

namespace {

using qv_test::utf8;

// One file covering each kind of entry: a plain node with a text property and a three-value
// property, a child node, a link to the first node, and an empty node.
const char* const sample =
    "QVPF 5\n"
    "[\\DPIA_directory\\TARVO_VK42R63R]\n"
    "descriptor = \"TARVO VK42R63R Series|TARVO VK42R63R\"\n"
    "size = 210.0, 297.0, \"x\"\n"
    "[\\DPIA_directory\\TARVO_VK42R63R\\media_sources\\P0]\n"
    "[\\DPIA_directory\\Elsewhere] -> \\DPIA_directory\\TARVO_VK42R63R\n"
    "[\\DPIA_directory\\Third]\n";

class QvObjectTest : public testing::Test {
 protected:
  // Writes a file into the temporary folder (drive C:) and gives its Windows path.
  host_string write(const std::string& name, const std::string& content) {
    // The names used here are ASCII, so widening each byte into a host character is enough.
    const host_string relative(name.begin(), name.end());
    folder_.write_file(win::wide_text(relative), content);
    return folder_.host_path(relative);
  }

  std::unique_ptr<QV_Object> loaded(const std::string& content = sample) {
    auto object = std::make_unique<QV_Object>(handler_);
    // Type 5 matches the sample's header, and paths use a backslash.
    object->load(write("sample.DRC", content).c_str(), 5, HT("\\"));
    return object;
  }

  ZR_Smart_Pointer<ZR_Error_Handler> handler_{new ZR_Error_Handler(nullptr)};
  lindram::test::TempFolder folder_;
};

// One iterator step: the name it gave and the type NodeType reported right after it.
struct Item {
  std::string name;
  int type;
  bool operator==(const Item&) const = default;
};

std::vector<Item> items_of(QV_Iterator& iterator) {
  std::vector<Item> items;
  ZR_String name;
  while (iterator.nextNode(name)) items.push_back({name.to_utf8(), iterator.NodeType()});
  return items;
}

TEST_F(QvObjectTest, IteratesChildNodesAndProperties) {
  std::unique_ptr<QV_Iterator> children;
  std::unique_ptr<QV_Iterator> properties;
  std::unique_ptr<QV_Iterator> through_link;
  {
    QV_Object object(handler_);
    object.load(write("sample.DRC", sample).c_str(), 5, HT("\\"));
    // A second argument of 1 yields child nodes and 0 yields properties, as the items below show.
    // The iterator made on the link reaches the target node's properties.
    children.reset(object.newIterator(HT("\\DPIA_directory"), 1));
    properties.reset(object.newIterator(HT("\\DPIA_directory\\TARVO_VK42R63R"), 0));
    through_link.reset(object.newIterator(HT("\\DPIA_directory\\Elsewhere"), 7));
    // A missing path or a null path gives no iterator at all rather than an empty one.
    EXPECT_EQ(object.newIterator(HT("\\DPIA_directory\\Missing"), 1), nullptr);
    EXPECT_EQ(object.newIterator(nullptr, 1), nullptr);
  }  // iterators outlive their object
  // The iterators are used after the object is destroyed, so each must keep the data it walks.
  ASSERT_TRUE(children && properties && through_link);

  // Before the first nextNode, and again after the last one, NodeType answers 0.
  EXPECT_EQ(children->NodeType(), 0);
  // Children come in file order, and the link reports type 3 without being followed.
  EXPECT_EQ(items_of(*children),
            (std::vector<Item>{{"TARVO_VK42R63R", 1}, {"Elsewhere", 3}, {"Third", 1}}));
  EXPECT_EQ(children->NodeType(), 0);
  const std::vector<Item> props{{"descriptor", 2}, {"size", 2}};
  EXPECT_EQ(items_of(*properties), props);
  EXPECT_EQ(items_of(*through_link), props);
}

TEST_F(QvObjectTest, ReadsPropertiesAsTextWithTheirSizes) {
  const auto object = loaded();
  struct Case {
    const host_char* path;
    int index;
    host_string text;  // empty: no such property or value
  };
  // Index -1 gives all values joined by ", " with quotes dropped, and indexes 0 to 2 pick one
  // value. An index out of range, a missing property or a node's path give nothing.
  const Case cases[] = {
      {HT("\\DPIA_directory\\TARVO_VK42R63R\\descriptor"), -1,
       HT("TARVO VK42R63R Series|TARVO VK42R63R")},
      {HT("\\DPIA_directory\\TARVO_VK42R63R\\size"), -1, HT("210.0, 297.0, x")},
      {HT("\\DPIA_directory\\TARVO_VK42R63R\\size"), 0, HT("210.0")},
      {HT("\\DPIA_directory\\TARVO_VK42R63R\\size"), 2, HT("x")},
      {HT("\\DPIA_directory\\Elsewhere\\size"), 1, HT("297.0")},
      {HT("\\DPIA_directory\\TARVO_VK42R63R\\size"), 3, HT("")},
      {HT("\\DPIA_directory\\TARVO_VK42R63R\\size"), -2, HT("")},
      {HT("\\DPIA_directory\\TARVO_VK42R63R\\info"), -1, HT("")},
      {HT("\\DPIA_directory\\TARVO_VK42R63R"), -1, HT("")},
  };
  QV_Object& reader = *object;
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8(c.path) + " index " + std::to_string(c.index));
    // The size is in bytes and counts the terminator: "x" at index 2 gives (1 + 1) *
    // sizeof(host_char).
    const int size = reader.getPropertySize(c.path, c.index);
    if (c.text.empty()) {
      EXPECT_EQ(size, 0);
      // The buffer starts non-empty, so the check below proves that a failed read still writes a
      // terminator at the start.
      host_char buffer[8] = {HT('?')};
      EXPECT_FALSE(reader.GetProperty(c.path, buffer, sizeof buffer, c.index));
      EXPECT_EQ(buffer[0], 0);
      continue;
    }
    EXPECT_EQ(size, static_cast<int>((c.text.size() + 1) * sizeof(host_char)));
    // Allocated to exactly the reported size, which proves that size is enough.
    std::vector<host_char> buffer(static_cast<std::size_t>(size) / sizeof(host_char), HT('?'));
    EXPECT_TRUE(reader.GetProperty(c.path, buffer.data(), size, c.index));
    EXPECT_EQ(host_string(buffer.data()), c.text);
  }
}

// The buffer's size is honoured to the byte: guards after it stay untouched, sizes between whole
// characters round down, and a text that does not fit comes back cut and terminated.
TEST_F(QvObjectTest, NeverWritesBeyondTheBuffer) {
  const auto loaded_object = loaded();
  QV_Object& object = *loaded_object;
  const host_char* path = HT("\\DPIA_directory\\TARVO_VK42R63R\\size");  // "210.0, 297.0, x"
  // The bytes short of one more character (none where a character is one byte).
  constexpr int short_of_one = sizeof(host_char) - 1;
  struct Case {
    int characters;
    int extra_bytes;
    bool fits;
    host_string text;
  };
  // The text has 15 characters, so 16 fit with the terminator. A size of 15 whole characters, with
  // or without a partial one, holds 14 characters and a terminator, and 3 characters give "21".
  const Case cases[] = {
      {16, 0, true, HT("210.0, 297.0, x")}, {15, short_of_one, false, HT("210.0, 297.0, ")},
      {15, 0, false, HT("210.0, 297.0, ")}, {3, 0, false, HT("21")},
      {1, short_of_one, false, HT("")},     {1, 0, false, HT("")},
  };
  for (const auto& c : cases) {
    const int size = c.characters * static_cast<int>(sizeof(host_char)) + c.extra_bytes;
    SCOPED_TRACE(size);
    std::vector<host_char> memory(40, HT('#'));
    EXPECT_EQ(object.GetProperty(path, memory.data(), size, -1), c.fits);
    EXPECT_EQ(host_string(memory.data()), c.text);
    // Every guard from the character count on must survive, so not even the terminator lands past
    // the given size.
    for (std::size_t i = static_cast<std::size_t>(c.characters); i < memory.size(); ++i) {
      ASSERT_EQ(memory[i], HT('#')) << "written at character " << i;
    }
  }
  // A size below one character, a size of zero, a negative size or a null buffer all answer false
  // and write nothing.
  host_char untouched = HT('#');
  EXPECT_FALSE(object.GetProperty(path, &untouched, short_of_one, -1));
  EXPECT_FALSE(object.GetProperty(path, &untouched, 0, -1));
  EXPECT_FALSE(object.GetProperty(path, &untouched, -4, -1));
  EXPECT_FALSE(object.GetProperty(path, nullptr, 32, -1));
  EXPECT_EQ(untouched, HT('#'));
}

TEST_F(QvObjectTest, PathsUseTheSeparatorGivenToLoad) {
  QV_Object object(handler_);
  // Loading with "/" makes the slash the only separator, so backslash paths then find nothing.
  object.load(write("sample.DRC", sample).c_str(), 5, HT("/"));
  EXPECT_EQ(object.getPropertySize(HT("/DPIA_directory/TARVO_VK42R63R/size"), 2),
            static_cast<int>(2 * sizeof(host_char)));
  EXPECT_EQ(object.getPropertySize(HT("\\DPIA_directory\\TARVO_VK42R63R\\size"), 2), 0);
  std::unique_ptr<QV_Iterator> root(object.newIterator(HT("/"), 1));
  ASSERT_TRUE(root);
  // The root is the lone separator, and its only child is the top node.
  EXPECT_EQ(items_of(*root), (std::vector<Item>{{"DPIA_directory", 1}}));
}

struct Load_Failure {
  int number;
  std::string detail;
};

// Runs a load that is expected to throw and returns the error's number and detail. A load that
// returns is recorded as a failure with an empty result.
Load_Failure load_failure(QV_Object& object, const host_string& path, int type) {
  try {
    object.load(path.c_str(), type, HT("\\"));
  } catch (ZR_Exception* thrown) {
    const auto error = ZR_Take_Exception(thrown);
    // The thrown object must be a ZR_Error that names the load method.
    EXPECT_NE(dynamic_cast<ZR_Error*>(error.get()), nullptr);
    EXPECT_EQ(error->function_text(), HT("QV_Object::load"));
    return {error->message_number(), error->detail_text().to_utf8()};
  }
  ADD_FAILURE() << "loaded";
  return {};
}

TEST_F(QvObjectTest, RefusesFilesItCannotUseAndForgetsThePreviousOne) {
  namespace msg = corra::message;
  const std::string truncated(sample, std::string(sample).find("297.0, \"x"));
  struct Case {
    const char* name;
    host_string path;
    int type;
    int number;
    std::string detail;  // after the file name
  };
  const Case cases[] = {
      {"missing file", folder_.host_path(HT("none.DRC")), 5, msg::property_file_not_found,
       ": cannot be opened or read"},
      {"a folder", folder_.host_path(), 5, msg::property_file_not_found,
       ": cannot be opened or read"},
      {"path outside any drive", HT("Q:\\nowhere.DRC"), 5, msg::property_file_not_found,
       ": cannot be opened or read"},
      {"wrong type", write("t4.DRC", "QVPF 4\n"), 5, msg::property_file_wrong_type,
       "(1): file type 4, expected 5"},
      {"malformed", write("bad.DRC", "QVPF 5\n[\\a]\nx = 1,\n"), 5, msg::malformed_property_file,
       "(3): value expected"},
      {"truncated", write("cut.DRC", truncated), 5, msg::malformed_property_file,
       "(4): value expected"},
      {"endless", HT("Z:\\dev\\zero"), 5, msg::malformed_property_file,
       "(1): file larger than 16777216 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a loaded object, so the checks below show the failed load dropping the
    // earlier tree.
    const auto object = loaded();
    const auto failure = load_failure(*object, c.path, c.type);
    EXPECT_EQ(failure.number, c.number);
    EXPECT_EQ(failure.detail, utf8(c.path) + c.detail);
    EXPECT_EQ(object->newIterator(HT("\\DPIA_directory"), 1), nullptr);
    EXPECT_EQ(object->getPropertySize(HT("\\DPIA_directory\\TARVO_VK42R63R\\size"), -1), 0);
  }
}

}  // namespace
