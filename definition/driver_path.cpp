/*
 * Splits the driver's path into drive, folder and file title with the host-text form of the
 * Windows splitter, dropping the extension.
 */
#include "definition/driver_path.h"

#include "platform/release/host_text.h"
#include "platform/win/host_text_calls.h"

namespace lindram::driver {

namespace {

// Terminators included.
constexpr std::size_t kDriveField = 3;
constexpr std::size_t kNameField = 256;

}  // namespace

std::optional<Driver_Path_Parts> split_driver_path(const host_char* path) {
  host_char drive[kDriveField] = {};
  host_char dir[kNameField] = {};
  host_char title[kNameField] = {};
  host_char ext[kNameField] = {};
  // A nonzero result, as for a part longer than its field, gives no parts at all rather than
  // truncated ones.
  if (_tsplitpath_s(path, drive, kDriveField, dir, kNameField, title, kNameField, ext,
                    kNameField) != 0) {
    return std::nullopt;
  }
  return Driver_Path_Parts{drive, dir, title};
}

}  // namespace lindram::driver
