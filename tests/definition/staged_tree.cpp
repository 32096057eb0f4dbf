#include "tests/definition/staged_tree.h"

#include <fstream>

#include "platform/release/host_release.h"
#include "platform/win/text_encoding.h"

namespace lindram::test {

std::string build_name() { return win::to_utf8(release::build_name); }

std::filesystem::path staged_driver() {
  return std::filesystem::path(LINDRAM_STAGE_DIR) / "drivers" / (build_name() + ".vrd");
}

std::filesystem::path staged_resources() {
  return std::filesystem::path(LINDRAM_STAGE_DIR) / "drivers" /
         win::to_utf8(release::language_code) / (build_name() + "Res.dll");
}

std::filesystem::path staged_capability_file() {
  return std::filesystem::path(LINDRAM_STAGE_DIR) / "drivers" /
         win::to_utf8(release::language_code) / (build_name() + ".DRC");
}

std::filesystem::path resources_without_maker_suffix() {
  return LINDRAM_TEST_RESOURCES_WITHOUT_MAKER;
}

StagedTree::StagedTree(std::u16string folder, std::u16string driver_title)
    : m_folder(std::move(folder)),
      m_title(driver_title.empty() ? std::u16string(release::build_name)
                                   : std::move(driver_title)) {}

void StagedTree::put(const std::filesystem::path& from, std::u16string_view relative) const {
  const std::filesystem::path to = m_root.linux_path(relative);
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

void StagedTree::write(std::u16string_view relative, std::string_view content) const {
  m_root.write_file(relative, content);
}

void StagedTree::remove(std::u16string_view relative) const {
  std::filesystem::remove(m_root.linux_path(relative));
}

void StagedTree::install() const {
  put_driver();
  put_resources_in_language_folder();
  put_capability_file();
}

void StagedTree::put_driver(const std::filesystem::path& from) const {
  put(from, m_folder + u"\\" + m_title + u".vrd");
}

void StagedTree::put_resources_in_language_folder(const std::filesystem::path& from) const {
  put(from, m_folder + u"\\" + release::language_code + u"\\" + m_title + u"Res.dll");
}

void StagedTree::put_resources_beside_driver(const std::filesystem::path& from) const {
  put(from, m_folder + u"\\" + m_title + u"Res.dll");
}

void StagedTree::put_capability_file() const {
  put(staged_capability_file(),
      m_folder + u"\\" + release::language_code + u"\\" + m_title + u".DRC");
}

std::u16string StagedTree::driver_path() const { return in_folder(m_title + u".vrd"); }

std::u16string StagedTree::in_folder(std::u16string_view name) const {
  return m_root.windows_path(m_folder + u"\\" + std::u16string(name));
}

std::u16string StagedTree::in_language_folder(std::u16string_view name) const {
  return m_root.windows_path(m_folder + u"\\" + release::language_code + u"\\" +
                             std::u16string(name));
}

std::unique_ptr<host::DriverLibrary> StagedTree::load() const {
  return host::DriverLibrary::load(driver_path());
}

}  // namespace lindram::test
