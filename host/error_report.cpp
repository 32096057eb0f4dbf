#include "host/error_report.h"

#include <algorithm>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/corra/zr_error_handler.h"
#include "platform/corra/zr_exception.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/release/host_text.h"

namespace lindram::host {
namespace {

// The driver's errors that say the memory ran out, by the message numbers of its language
// resource library: its memory allocation error, and the print engine failure whose detail is the
// page image made invalid, which the imaging library does mid-page only for want of storage.
constexpr int driver_memory_allocation = 100;  // "INTERNAL ERROR - Memory allocation"
constexpr int driver_engine_failure = 104;     // "Image Engine File Writer DLL load failure"
constexpr host_string_view image_invalid = HT("Image Engine: Image is invalid");
// The copies spool could not be written or read back: thrown only after the page's first copy.
constexpr int driver_spool_store = 110;  // "Image Engine store file failure"

constexpr int driver_device_initialization = 102;  // "INTERNAL ERROR - Device initialization..."

enum class Memory { enough, ran_out, page_image, library };

// Whether the detail names a library file ("T_KZPW31.DLL"), in any case.
bool names_a_library(const std::string& detail) {
  constexpr std::string_view extension = ".dll";
  if (detail.size() <= extension.size()) return false;
  const std::string_view end = std::string_view(detail).substr(detail.size() - extension.size());
  return std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
    return static_cast<char>(a >= 'A' && a <= 'Z' ? a + 32 : a) == b;
  });
}

Memory memory_of(const ZR_Exception& error) {
  if (error.resource_handle() == nullptr) {
    return error.message_number() == corra::message::out_of_memory ? Memory::ran_out
                                                                   : Memory::enough;
  }
  // The driver's memory allocation error names the library it could not load for want of memory.
  if (error.message_number() == driver_memory_allocation) {
    return names_a_library(error.detail_text().to_utf8()) ? Memory::library : Memory::ran_out;
  }
  // A page image the imaging library could not make valid when the page was begun (its tile
  // table could not be reserved) or while it was drawn.
  if ((error.message_number() == driver_engine_failure ||
       error.message_number() == driver_device_initialization) &&
      error.detail_text() == image_invalid) {
    return Memory::page_image;
  }
  return Memory::enough;
}

// "was begun", "was drawn" or "was encoded for the printer".
std::string step_of(const Plot_Position& position) {
  switch (position.step) {
    case Plot_Position::Step::beginning: break;
    case Plot_Position::Step::drawing: return "was drawn";
    case Plot_Position::Step::encoding: return "was encoded for the printer";
  }
  return "was begun";
}

std::string ran_out(const Plot_Position& position, Memory memory, const std::string& detail) {
  const std::string page = "page " + std::to_string(position.page + 1);
  if (memory == Memory::page_image) return "the memory ran out for the page image of " + page;
  if (memory == Memory::library) {
    return "the memory ran out while " + detail + " was loaded for " + page;
  }
  return "the memory ran out while " + page + " " + step_of(position);
}

std::string page_failed(const Plot_Position& position) {
  return "page " + std::to_string(position.page + 1) + " failed while it " + step_of(position);
}

}  // namespace

void print_host_error(const ZR_Exception& error, std::ostream& out) {
  out << "error " << error.message_number() << ": " << error.message_text().to_utf8() << '\n'
      << "function: " << error.function_text().to_utf8() << '\n'
      << "detail: " << error.detail_text().to_utf8() << '\n'
      << "trail:";
  for (const ZR_String& name : error.trail()) out << ' ' << name.to_utf8();
  out << '\n';
}

void print_current_host_error(std::ostream& out) {
  try {
    throw;
  } catch (const ZR_Exception& error) {
    print_host_error(error, out);
  } catch (ZR_Exception* thrown) {
    const ZR_Exception_Owner error = ZR_Take_Exception(thrown);
    print_host_error(*error, out);
  } catch (const std::bad_alloc&) {
    out << "the memory ran out\n";
  }
}

void print_current_plot_error(const Plot_Position& position, std::ostream& out) {
  // The driver's error is printed as it stands; the host's words follow it.
  const auto print = [&](const ZR_Exception& error) {
    print_host_error(error, out);
    const Memory memory = memory_of(error);
    out << (memory != Memory::enough ? ran_out(position, memory, error.detail_text().to_utf8())
                                     : page_failed(position))
        << '\n';
  };
  try {
    throw;
  } catch (const ZR_Exception& error) {
    print(error);
  } catch (ZR_Exception* thrown) {
    const ZR_Exception_Owner error = ZR_Take_Exception(thrown);
    print(*error);
  } catch (const std::bad_alloc&) {
    out << ran_out(position, Memory::ran_out, {}) << '\n';
  }
}

bool current_error_followed_a_whole_page() {
  const auto followed = [](const ZR_Exception& error) {
    return error.resource_handle() != nullptr && error.message_number() == driver_spool_store;
  };
  try {
    throw;
  } catch (const ZR_Exception& error) {
    return followed(error);
  } catch (ZR_Exception* thrown) {
    return thrown != nullptr && followed(*thrown);
  } catch (...) {
    return false;
  }
}

bool print_handler_reports(const ZR_Error_Handler& handler, std::ostream& out) {
  // A failure that every page met again is said once.
  std::vector<std::string> said;
  for (const ZR_Error_Report& report : handler.reports()) {
    std::string line = report.message_text.to_utf8() + ": " + report.detail_text.to_utf8();
    if (std::find(said.begin(), said.end(), line) != said.end()) continue;
    out << line << '\n';
    said.push_back(std::move(line));
  }
  return !handler.reports().empty();
}

}  // namespace lindram::host
