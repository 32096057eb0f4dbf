/*
 * Keeps the folder, and the path built from it plus definition_file_name, in two namespace-scope
 * strings that are always set together or cleared together.
 */
#include "settings/working_file.h"

#include "settings/definition_limits.h"

namespace lindram::settings {
namespace {

std::u16string working_folder;
std::u16string working_file_path;

}  // namespace

const std::u16string& WorkingFolder() { return working_folder; }
const std::u16string& WorkingFilePath() { return working_file_path; }

bool SetWorkingFolder(std::u16string_view folder) {
  const std::u16string_view name = definition_file_name;
  // The >= keeps a place for the terminator: a folder and name of 1023 characters in all are
  // accepted, and 1024 are refused.
  if (folder.size() + name.size() >= working_file_path_size) {
    ClearWorkingFolder();
    return false;
  }
  working_folder = folder;
  working_file_path = working_folder;
  working_file_path += name;
  return true;
}

void ClearWorkingFolder() {
  working_folder.clear();
  working_file_path.clear();
}

}  // namespace lindram::settings
