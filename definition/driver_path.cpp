#include "definition/driver_path.h"

#include "platform/win/path_split.h"

namespace lindram::driver {

namespace {

// Terminators included.
constexpr std::size_t kDriveField = 3;
constexpr std::size_t kNameField = 256;

}  // namespace

std::optional<Driver_Path_Parts> split_driver_path(const char16_t* path) {
  char16_t drive[kDriveField] = {};
  char16_t dir[kNameField] = {};
  char16_t title[kNameField] = {};
  char16_t ext[kNameField] = {};
  if (_wsplitpath_s(path, drive, kDriveField, dir, kNameField, title, kNameField, ext,
                    kNameField) != 0) {
    return std::nullopt;
  }
  return Driver_Path_Parts{drive, dir, title};
}

}  // namespace lindram::driver
