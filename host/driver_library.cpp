#include "host/driver_library.h"

#include "platform/morvane/zr_plotter_device_data.h"
#include "platform/morvane/zr_std_plotter_class_factory.h"
#include "platform/win/modules.h"

namespace lindram::host {

namespace {

// The exported complete-object constructor of the driver's class factory, by its linker name.
constexpr const char* kFactoryConstructor = "_ZN31ZR_RASTER_Plotter_Class_FactoryC1Ev";

}  // namespace

std::unique_ptr<Driver_Library> Driver_Library::load(const std::u16string& windows_path) {
  HMODULE module = LoadLibraryW(windows_path.c_str());
  if (module == nullptr) return nullptr;
  return std::unique_ptr<Driver_Library>(new Driver_Library(module));
}

Driver_Library::~Driver_Library() { FreeLibrary(m_module); }

std::unique_ptr<ZR_Plotter_Class_Factory> Driver_Library::create_class_factory() const {
  FARPROC constructor = GetProcAddress(m_module, kFactoryConstructor);
  if (constructor == nullptr) return nullptr;

  // The host allocates the object and runs the driver's constructor in it; the driver's class
  // adds no data to the standard factory, so the standard factory's size is the object's size.
  void* memory = ZR_Object::operator new(sizeof(ZR_Std_Plotter_Class_Factory));
  if (memory == nullptr) return nullptr;
  using Constructor = void (*)(void*);
  reinterpret_cast<Constructor>(constructor)(memory);
  return std::unique_ptr<ZR_Plotter_Class_Factory>(
      static_cast<ZR_Std_Plotter_Class_Factory*>(memory));
}

std::unique_ptr<ZR_Plotter_Device_Data> Driver_Library::create_plotter_device() const {
  FARPROC entry = GetProcAddress(m_module, "ZD_Create_Plotter_Device");
  if (entry == nullptr) return nullptr;
  using Create = ZR_Plotter_Device_Data* (*)();
  return std::unique_ptr<ZR_Plotter_Device_Data>(reinterpret_cast<Create>(entry)());
}

}  // namespace lindram::host
