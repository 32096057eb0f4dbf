/*
 * Keeps the language folder name in one process-wide value behind a mutex; set_language replaces
 * it and GetLanguage returns a copy taken under the same lock, starting from "en".
 */
#include "platform/vomra/language.h"

#include <mutex>
#include <utility>
#include "platform/release/host_text.h"

namespace {

struct Language {
  std::mutex mutex;
  host_string folder_name = HT("en");
};

Language& language() {
  static Language current;
  return current;
}

}  // namespace

CString GetLanguage() {
  std::scoped_lock lock(language().mutex);
  return CString(language().folder_name);
}

namespace vomra {

void set_language(host_string folder_name) {
  std::scoped_lock lock(language().mutex);
  language().folder_name = std::move(folder_name);
}

}  // namespace vomra
