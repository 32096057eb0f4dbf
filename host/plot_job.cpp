#include "host/plot_job.h"

#include <memory>

#include "host/driver_library.h"
#include "platform/corra/zr_error.h"
#include "platform/corra/zr_error_handler.h"
#include "platform/corra/zr_host_messages.h"
#include "platform/morvane/zr_document_info.h"
#include "platform/morvane/zr_lindram_shoebox.h"
#include "platform/morvane/zr_plotter_definition.h"
#include "platform/morvane/zr_plotter_device_data.h"
#include "platform/morvane/zr_shoebox.h"
#include "platform/release/host_release.h"
#if LINDRAM_PAGE_IMAGE_KX80
#include "platform/kx80/image.h"
#else
#include "platform/ovra/image.h"
#endif
#include "platform/release/host_text.h"
#include "platform/win/modules.h"

namespace lindram::host {

namespace {

using Create_Device = ZR_Plotter_Device_Data* (*)();

struct Device_Deleter {
  void operator()(ZR_Plotter_Device_Data* device) const { delete device; }
};

// Gives the page image library's cache back when the plot ends: the older image engine
// library's in host 8, the imaging library's from 9 on.
struct Release_Image_Cache {
#if LINDRAM_PAGE_IMAGE_KX80
  ~Release_Image_Cache() { KX80::Image::releaseCachedMemory(); }
#else
  ~Release_Image_Cache() { Ovra::Image::releaseCachedMemory(); }
#endif
};

// Hands the progress object to the shoebox for the page and takes it back afterwards.
class Progress_In_Shoebox {
 public:
  Progress_In_Shoebox(const ZR_Plotter_Definition& definition, ZR_Progress* progress) {
    if (const auto shoebox = definition.get_shoebox()) m_shoebox = shoebox->get_lindram_shoebox();
    if (m_shoebox) m_shoebox->set_progress(progress);
  }
  ~Progress_In_Shoebox() {
    if (m_shoebox) m_shoebox->set_progress(nullptr);
  }
  Progress_In_Shoebox(const Progress_In_Shoebox&) = delete;
  Progress_In_Shoebox& operator=(const Progress_In_Shoebox&) = delete;

 private:
  ZR_Smart_Pointer<ZR_Lindram_Shoebox> m_shoebox;
};

}  // namespace

void plot_pages(const DriverLibrary& driver, ZR_Plotter_Definition& definition,
                const Plot_Request& request) {
  const Release_Image_Cache release_cache;
  const auto create =
      reinterpret_cast<Create_Device>(GetProcAddress(driver.handle(), "ZD_Create_Plotter_Device"));
  // A driver without the creator, or one that cannot make its device, has no device to plot on.
  if (create == nullptr) {
    throw ZR_Error(nullptr, corra::message::out_of_memory, HT("lindram plot"),
                   HT("ZD_Create_Plotter_Device"), nullptr);
  }
  const std::unique_ptr<ZR_Plotter_Device_Data, Device_Deleter> device(create());
  if (!device) {
    throw ZR_Error(nullptr, corra::message::out_of_memory, HT("lindram plot"),
                   HT("ZD_Create_Plotter_Device"), nullptr);
  }

  const Progress_In_Shoebox progress(definition, request.progress);
  device->set_error_handler(definition.get_error_handler());
  device->set_plotter_definition(&definition);
  // The host's own steps around the device's: each ends by completing the current renderer
  // options from the requested ones.
  device->establish_all();
  ZR_Document_Info info;
  info.document_name = request.document_name.c_str();
  for (int page = 0; page < request.page_count; ++page) {
    device->begin_picture_all(info);
    if (request.draw) request.draw(*device, page);
    device->end_picture();
    if (request.page_ended) request.page_ended(page);
  }
}

}  // namespace lindram::host
