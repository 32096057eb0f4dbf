// A driver installation in a temporary folder mapped as drive C:, assembled from the build's
// staged files: the driver library, its language resource library and its capability file,
// each placed (or left out) where a test wants it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/driver_library.h"
#include "platform/release/host_text.h"
#include "platform/win/host_text_conversion.h"
#include "tests/support/scripted_user_agent.h"
#include "tests/support/temp_folder.h"

namespace lindram::test {

// The build's name in UTF-8 (tarvo_vk42r63r_en15_32_12).
std::string build_name();

// Files of the build's staged tree.
std::filesystem::path staged_driver();
std::filesystem::path staged_resources();
std::filesystem::path staged_capability_file();
// A language resource library whose string table lacks entry 2, the maker suffix format.
std::filesystem::path resources_without_maker_suffix();

class StagedTree {
 public:
  // The driver at C:\drivers\<driver_title>.vrd.
  explicit StagedTree(host_string folder = HT("drivers"), host_string driver_title = {});

  // Copies a file into the tree; the relative path is in Windows form below C:\.
  void put(const std::filesystem::path& from, host_string_view relative) const;
  void write(host_string_view relative, std::string_view content) const;
  void remove(host_string_view relative) const;

  // The usual installation of the release: driver, resource library and capability file.
  void install() const;
  // The build's driver, or another library standing in for it under the driver's name.
  void put_driver(const std::filesystem::path& from = staged_driver()) const;
  void put_resources_in_language_folder(
      const std::filesystem::path& from = staged_resources()) const;
  void put_resources_beside_driver(const std::filesystem::path& from = staged_resources()) const;
  // Where the release's installation puts it: the language folder from 11, else beside.
  void put_resources(const std::filesystem::path& from = staged_resources()) const;
  host_string resources_path() const;
  // Where the release looks for the capability file: the language folder from 11, else beside
  // the driver.
  void put_capability_file() const;
  host_string capability_file_relative() const;

  const host_string& driver_title() const { return m_title; }
  host_string driver_path() const;                              // C:\drivers\<title>.vrd
  host_string in_folder(host_string_view name) const;           // C:\drivers\<name>
  host_string in_language_folder(host_string_view name) const;  // C:\drivers\en\<name>
  // The Linux path of a path relative to C:\.
  std::filesystem::path linux_path(host_string_view relative) const {
    return m_root.linux_path(win::wide_text(relative));
  }

  std::unique_ptr<host::Driver_Library> load() const;
  ScriptedUserAgent& agent() { return m_agent; }

 private:
  TempFolder m_root;
  ScriptedUserAgent m_agent;
  host_string m_folder;
  host_string m_title;
};

}  // namespace lindram::test
