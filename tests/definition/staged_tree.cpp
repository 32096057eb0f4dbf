/*
 * Stages a driver install for tests: it copies the build's driver, resources and capability file
 * under a folder of the tree's root. release_rules().language_folder decides whether the language
 * files go in an "en" subfolder or beside the driver. Paths are composed as host text relative to
 * the root, then turned into Linux paths for copying or Windows paths as the driver sees them.
 * load() opens the driver at driver_path(), so install() or the put_ calls must run first.
 */
#include "tests/definition/staged_tree.h"

#include <fstream>

#include "host/host_text_utf8.h"
#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/text_encoding.h"
#include "test_paths.h"
#include "tests/support/release_rules.h"

namespace lindram::test {

// Converted to UTF-8 because the staged source files are named after it on the Linux file system.
std::string build_name() { return host::utf8_of(release_rules().build_name); }

namespace {

// Where the build stages its language files: the language folder from 11, else beside the
// driver.
std::filesystem::path staged_language_files() {
  const auto drivers = std::filesystem::path(LINDRAM_STAGE_DIR) / "drivers";
  return release_rules().language_folder ? drivers / "en" : drivers;
}

}  // namespace

std::filesystem::path staged_driver() {
  return std::filesystem::path(LINDRAM_STAGE_DIR) / "drivers" / (build_name() + ".vrd");
}

std::filesystem::path staged_resources() {
  return staged_language_files() / (build_name() + "Res.dll");
}

std::filesystem::path staged_capability_file() {
  return staged_language_files() / (build_name() + ".DRC");
}

std::filesystem::path resources_without_maker_suffix() {
  return LINDRAM_TEST_RESOURCES_WITHOUT_MAKER;
}

// An empty title falls back to the build name. The sources stay named after build_name() and are
// copied under m_title.
StagedTree::StagedTree(host_string folder, host_string driver_title)
    : m_folder(std::move(folder)),
      m_title(driver_title.empty() ? host_string(release_rules().build_name)
                                   : std::move(driver_title)) {}

// Parent folders are created, and an existing file is overwritten, so the same file can be staged
// again.
void StagedTree::put(const std::filesystem::path& from, host_string_view relative) const {
  const std::filesystem::path to = m_root.linux_path(win::wide_text(relative));
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

void StagedTree::write(host_string_view relative, std::string_view content) const {
  m_root.write_file(win::wide_text(relative), content);
}

// A file that does not exist is not an error for std::filesystem::remove.
void StagedTree::remove(host_string_view relative) const {
  std::filesystem::remove(m_root.linux_path(win::wide_text(relative)));
}

void StagedTree::install() const {
  put_driver();
  put_resources();
  put_capability_file();
}

void StagedTree::put_resources(const std::filesystem::path& from) const {
  if (release_rules().language_folder) {
    put_resources_in_language_folder(from);
  } else {
    put_resources_beside_driver(from);
  }
}

// Must follow the same layout as put_resources, or the path given would not be where the file was
// put.
host_string StagedTree::resources_path() const {
  return release_rules().language_folder ? in_language_folder(m_title + HT("Res.dll"))
                                         : in_folder(m_title + HT("Res.dll"));
}

void StagedTree::put_driver(const std::filesystem::path& from) const {
  put(from, m_folder + HT("\\") + m_title + HT(".vrd"));
}

void StagedTree::put_resources_in_language_folder(const std::filesystem::path& from) const {
  put(from, m_folder + HT("\\") + HT("en") + HT("\\") + m_title + HT("Res.dll"));
}

void StagedTree::put_resources_beside_driver(const std::filesystem::path& from) const {
  put(from, m_folder + HT("\\") + m_title + HT("Res.dll"));
}

void StagedTree::put_capability_file() const {
  put(staged_capability_file(), capability_file_relative());
}

// Follows the language layout. For folder "drivers" and title "t" this gives "drivers\en\t.DRC"
// with a language folder, else "drivers\t.DRC".
host_string StagedTree::capability_file_relative() const {
  return release_rules().language_folder ? m_folder + HT("\\en\\") + m_title + HT(".DRC")
                                         : m_folder + HT("\\") + m_title + HT(".DRC");
}

host_string StagedTree::driver_path() const { return in_folder(m_title + HT(".vrd")); }

// Returns the Windows form of the path, the one the driver and host see.
host_string StagedTree::in_folder(host_string_view name) const {
  return win::host_text(
      m_root.windows_path(win::wide_text(m_folder + HT("\\") + host_string(name))));
}

host_string StagedTree::in_language_folder(host_string_view name) const {
  return win::host_text(m_root.windows_path(
      win::wide_text(m_folder + HT("\\") + HT("en") + HT("\\") + host_string(name))));
}

// The driver is opened by its Windows path, the same one get_driver_path is expected to report.
std::unique_ptr<host::Driver_Library> StagedTree::load() const {
  return host::Driver_Library::load(win::wide_text(driver_path()));
}

}  // namespace lindram::test
