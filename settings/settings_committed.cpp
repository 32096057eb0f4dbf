/*
 * Holds the flag in one namespace-scope int that starts at 0 and is read and set without checks.
 */
#include "settings/settings_committed.h"

namespace lindram::settings {
namespace {

int settings_committed = 0;

}  // namespace

int SettingsCommitted() { return settings_committed; }
void SetSettingsCommitted(int committed) { settings_committed = committed; }

}  // namespace lindram::settings
