#include "settings/working_file.h"

#include "platform/release/host_text.h"
#include "settings/definition_limits.h"

namespace lindram::settings {
namespace {

host_string working_folder;
host_string working_file_path;

}  // namespace

const host_string& WorkingFolder() { return working_folder; }
const host_string& WorkingFilePath() { return working_file_path; }

bool SetWorkingFolder(host_string_view folder) {
  const host_string_view name = definition_file_name;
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
