#include "definition/rasterpldef.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "definition/driver_error.h"
#include "definition/driver_path.h"
#include "definition/raster_class_factory.h"
#include "definition/rasterplcaps.h"
#include "definition/resource_dll.h"
#include "platform/corra/zr_error.h"
#include "platform/framework/c_string.h"
#include "platform/framework/module_state.h"
#include "platform/morvane/zr_meta_capabilities.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/qv/compound_str.h"
#include "platform/qv/qv_object.h"
#include "platform/release/host_release.h"
#include "platform/vomra/language.h"
#include "platform/win/files.h"
#include "platform/win/host_text_calls.h"
#include "platform/win/host_text_conversion.h"
#include "platform/win/modules.h"
#include "platform/win/string_resources.h"
#include "platform/win/system_info.h"
#include "platform/win/version_info.h"

using lindram::driver::kDriverInitialization;
using lindram::driver::kMemoryAllocation;
using lindram::driver::kRevisionRasterpldef;
using lindram::driver::throw_error;

namespace {

constexpr const host_char* kInitMetaCaps = HT("ZR_RASTER_Plotter_Definition::initMetaCaps");
constexpr const host_char* kSource = HT("rasterpldef");

constexpr int kCapabilityFileType = 5;
constexpr int kLinkNode = 3;
constexpr int kStringBufferSize = 4096;
// Module names longer than this are not file names the system can hand out.
constexpr DWORD kLongestModuleName = 32768;

[[noreturn]] void fail(int number, const host_char* function, const host_char* detail) {
  throw_error(number, function, detail, kRevisionRasterpldef);
}

// The capability file: named after the driver with the extension ".DRC", in the host's
// language folder beside the driver (beside the driver itself in hosts before 11). There is
// no fallback to another folder. A driver path that does not split names no capability file:
// that is the driver path's fault, and the error says so rather than blaming the file.
host_string capability_file_path(const host_char* driver_path) {
  const auto parts = lindram::driver::split_driver_path(driver_path);
  if (!parts) fail(kDriverInitialization, kInitMetaCaps, HT("driverPathName"));
  host_string path = parts->drive + parts->dir;
  if constexpr (lindram::release::files_in_language_folder) {
    path += GetLanguage().GetString();
    path += HT("\\");
  }
  return path + parts->title + HT(".DRC");
}

// Reads one text property of the capability file whole; the size is in bytes of host text, and
// the buffer is one character longer than it so that it is terminated whatever the file holds.
host_string read_property(QV_Object& file, const host_string& path) {
  const int size = file.getPropertySize(path.c_str(), -1);
  const size_t length = size > 0 ? static_cast<size_t>(size) / sizeof(host_char) : 0;
  std::vector<host_char> buffer;
  try {
    buffer.assign(length + 1, HT('\0'));
  } catch (const std::bad_alloc&) {
    fail(kDriverInitialization, kInitMetaCaps, HT("descriptor"));
  }
  // Only the split that follows decides whether the text is usable.
  (void)file.GetProperty(path.c_str(), buffer.data(), size, -1);
  buffer[length] = HT('\0');
  return host_string(buffer.data());
}

// The maker suffix format is string 2 of the language resource library (" - by %s" in
// English) with the maker word in place of its %s. Only %s and %% are given a meaning: the
// format comes from a file outside the library, so other conversions stay as they stand.
host_string maker_suffix() {
  host_char format[kStringBufferSize] = {};
  LoadString(get_resource_dll(), 2, format, kStringBufferSize);
  host_string suffix;
  bool maker_used = false;
  for (const host_char* p = format; *p != HT('\0'); ++p) {
    if (p[0] == HT('%') && p[1] == HT('%')) {
      suffix += HT('%');
      ++p;
    } else if (p[0] == HT('%') && p[1] == HT('s') && !maker_used) {
      suffix += HT("TARVO");
      maker_used = true;
      ++p;
    } else {
      suffix += *p;
    }
  }
  return suffix;
}

host_string os_version_text() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
  GetVersionExW(&info);
  CString text;
  text.Format(HT("%d,%d,%d"), info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
  return text.GetString();
}

}  // namespace

ZR_RASTER_Plotter_Definition::ZR_RASTER_Plotter_Definition(
    ZR_Smart_Pointer<ZR_Error_Handler> handler)
    : ZR_Std_Plotter_Definition(handler) {
  m_cf = ZR_Smart_Pointer<ZR_Plotter_Class_Factory>(new ZR_RASTER_Plotter_Class_Factory);
  if (!m_cf) fail(kMemoryAllocation, kSource, HT("m_cf"));

  initMetaCaps();
  initPlotterCaps();
  initPlotterConfig();
  initShoebox();
}

ZR_RASTER_Plotter_Definition::~ZR_RASTER_Plotter_Definition() = default;

void ZR_RASTER_Plotter_Definition::initMetaCaps() {
  std::unique_ptr<ZR_Meta_Capabilities> meta(m_cf->ZD_Create_Meta_Capabilities());
  std::unique_ptr<ZR_Model> model(m_cf->ZD_Create_Model());
  std::unique_ptr<ZR_Family> family(m_cf->ZD_Create_Family());
  if (!meta || !model || !family)
    fail(kMemoryAllocation, kInitMetaCaps, HT("pmeta_pmodel_pfamily"));

  meta->set_driver_version(lindram::release::driver_version);
  meta->set_meta_flag(0);

  ZR_String driver_path;
  if (!getDriverPathName(driver_path) || driver_path.empty()) {
    fail(kDriverInitialization, kInitMetaCaps, HT("driverPathName"));
  }
  meta->set_driver_path(driver_path.c_str());
  meta->set_maker_suffix(maker_suffix().c_str());

  family->set_family_flag(0);
  model->set_model_switch_2(0);
  model->set_model_switch_1(0);
  model->set_model_text_1(HT(""));
  model->set_model_text_2(HT(""));
  model->set_model_text_5(HT(""));
  model->set_model_text_3(HT(""));
  model->set_model_text_4(HT(""));
  model->set_model_text_6(HT(""));
  model->set_os_version(os_version_text().c_str());

  ZR_String locale;
  if (!getDriverLocale(driver_path.c_str(), locale)) {
    fail(kDriverInitialization, kInitMetaCaps, HT("driverlocale"));
  }
  model->set_driver_locale(locale.c_str());
  model->set_model_switch_3(1);
  model->set_model_flag(0);
  model->add_model_entry(5, 3);
  model->add_model_entry(5, 4);
  model->add_model_entry(5, 7);
  model->add_model_entry(5, 8);

  // The capability file must open for reading; the open only proves that.
  const host_string drc_path = capability_file_path(driver_path.c_str());
  if (FILE* probe = _tfopen(drc_path.c_str(), HT("r"))) {
    std::fclose(probe);
  } else {
    fail(kDriverInitialization, kInitMetaCaps, HT("DRC File"));
  }

  QV_Object file(get_error_handler());
  try {
    file.load(drc_path.c_str(), kCapabilityFileType, HT("\\"));
  } catch (ZR_Exception* error) {
    error->add_to_trail(kInitMetaCaps);
    throw;
  }

  std::unique_ptr<QV_Iterator> nodes(file.newIterator(HT("\\DPIA_directory"), 1));
  if (!nodes) fail(kMemoryAllocation, kSource, HT("pIter"));
  ZR_String node;
  if (!nodes->nextNode(node) || node.empty() || nodes->NodeType() == kLinkNode) {
    fail(kDriverInitialization, kInitMetaCaps, HT("node_name"));
  }

  const host_string node_path = host_string(HT("\\DPIA_directory\\")) + node.c_str();
  const host_string descriptor = read_property(file, node_path + HT("\\descriptor"));
  const host_string info = read_property(file, node_path + HT("\\info"));

  ZR_String family_name, model_name, family_info, model_info;
  if (!extract_compound_str_ex(descriptor.c_str(), family_name, model_name) ||
      !extract_compound_str_ex(info.c_str(), family_info, model_info)) {
    fail(kDriverInitialization, kInitMetaCaps, HT("descriptor"));
  }
  family->set_family_name(family_name.c_str());
  model->set_model_name(model_name.c_str());
  family->set_family_info(family_info.c_str());
  model->set_model_info(model_info.c_str());

  meta->set_family(family.get());
  meta->set_model(model.get());
  set_meta_capabilities(meta.release());
}

void ZR_RASTER_Plotter_Definition::initPlotterCaps() {
  // A failed allocation hands over an empty pointer; the host's loader then has nothing to fill.
  set_plotter_capabilities(new ZR_RASTER_Plotter_Capabilities);
}

void ZR_RASTER_Plotter_Definition::initPlotterConfig() {
  if (!m_cf) fail(kMemoryAllocation, kSource, HT("pCF"));
  ZR_Plotter_Configuration* config = m_cf->ZD_Create_Plotter_Configuration(HT(""), HT(""), HT(""));
  if (config == nullptr) fail(kMemoryAllocation, kSource, HT("plotter_config"));
  set_plotter_configuration(config);
}

void ZR_RASTER_Plotter_Definition::initShoebox() {
  std::unique_ptr<ZR_Lindram_Shoebox> lindram_shoebox(m_cf->ZD_Create_Lindram_Shoebox());
  std::unique_ptr<ZR_Shoebox> shoebox(m_cf->ZD_Create_Shoebox());
  // A factory that cannot make them is reported like every other missing part, not used.
  if (!lindram_shoebox || !shoebox) fail(kMemoryAllocation, kSource, HT("shoebox"));
  lindram_shoebox->set_default_folder(HT("c:\\"));
  shoebox->set_lindram_shoebox(lindram_shoebox.get());
  set_shoebox(shoebox.get());
}

bool ZR_RASTER_Plotter_Definition::getDriverPathName(ZR_String& name) {
  name.clear();
  AFX_MANAGE_STATE(AfxGetStaticModuleState());

  HINSTANCE module = AfxGetModuleState()->m_hCurrentInstanceHandle;
  if (module == nullptr) fail(kMemoryAllocation, kSource, HT("procmodule"));

  // The name may have been cut whenever it fills the buffer: read again with twice the room.
  std::vector<host_char> buffer;
  DWORD size = 64;
  DWORD length = 0;
  for (;;) {
    try {
      buffer.assign(size, HT('\0'));
    } catch (const std::bad_alloc&) {
      fail(kMemoryAllocation, kSource, HT("buffer"));
    }
    length = GetModuleFileName(module, buffer.data(), size);
    if (length == 0 || length + 1 < size) break;
    if (size >= kLongestModuleName) fail(kMemoryAllocation, kSource, HT("buffer"));
    size *= 2;
  }
  name = ZR_String(host_string_view(buffer.data(), length));
  return length != 0;
}

bool ZR_RASTER_Plotter_Definition::getDriverLocale(const host_char* file, ZR_String& locale) {
  DWORD handle = 0;
  const win::Wide_Text wide_file(file);
  const DWORD size = GetFileVersionInfoSizeW(wide_file, &handle);
  if (size == 0) return false;
  std::vector<unsigned char> data;
  try {
    data.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!GetFileVersionInfoW(wide_file, handle, size, data.data())) return false;

  void* translations = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), u"\\VarFileInfo\\Translation", &translations, &length)) {
    return false;
  }
  const auto* entries = static_cast<const DWORD*>(translations);
  for (UINT i = 0; i < length / sizeof(DWORD); ++i) {
    CString entry;
    entry.Format(i == 0 ? HT("%X") : HT(",%X"), entries[i]);
    locale += entry.GetString();
  }
  return true;
}
