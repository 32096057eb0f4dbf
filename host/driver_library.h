// A driver library loaded through the platform, as the host loads it: its start-up runs on
// load, and the host reaches it only through its exported entry points.
#pragma once

#include <memory>
#include <string>

#include "platform/win/types.h"

class ZR_Plotter_Class_Factory;
class ZR_Plotter_Device_Data;

namespace lindram::host {

class Driver_Library {
 public:
  // Loads the library at the Windows path; empty when the platform refuses it (a refused
  // start-up has already told the user why).
  static std::unique_ptr<Driver_Library> load(const std::u16string& windows_path);

  Driver_Library(const Driver_Library&) = delete;
  Driver_Library& operator=(const Driver_Library&) = delete;
  ~Driver_Library();

  HMODULE handle() const { return m_module; }

  // Constructs the driver's class factory through its exported constructor; empty when the
  // library does not export one or the memory is not there. Delete it before the library.
  std::unique_ptr<ZR_Plotter_Class_Factory> create_class_factory() const;

  // Creates a plotter device through the exported ZD_Create_Plotter_Device; empty when the
  // library exports none or the driver could not allocate it. Delete it before the library.
  std::unique_ptr<ZR_Plotter_Device_Data> create_plotter_device() const;

 private:
  explicit Driver_Library(HMODULE module) : m_module(module) {}

  HMODULE m_module;
};

}  // namespace lindram::host
