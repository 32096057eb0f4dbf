#include "host/plot_job.h"

#include "host/plot_session.h"
#include "platform/morvane/zr_document_info.h"
#include "platform/morvane/zr_plotter_device_data.h"
#include "platform/release/host_release.h"
#if LINDRAM_PAGE_IMAGE_KX80
#include "platform/kx80/image.h"
#else
#include "platform/ovra/image.h"
#endif
#include "platform/release/host_text.h"

namespace lindram::host {

namespace {

// Gives the page image library's cache back when the plot ends: the older image engine
// library's in host 8, the imaging library's from 9 on.
struct Release_Image_Cache {
#if LINDRAM_PAGE_IMAGE_KX80
  ~Release_Image_Cache() { KX80::Image::releaseCachedMemory(); }
#else
  ~Release_Image_Cache() { Ovra::Image::releaseCachedMemory(); }
#endif
};

// Deletes the session's device when the plot ends.
class Device_Of_Plot {
 public:
  explicit Device_Of_Plot(Plot_Session& session) : m_session(session) {}
  ~Device_Of_Plot() { m_session.delete_device(); }
  Device_Of_Plot(const Device_Of_Plot&) = delete;
  Device_Of_Plot& operator=(const Device_Of_Plot&) = delete;

 private:
  Plot_Session& m_session;
};

// Hands the progress object to the shoebox for the pages and takes it back afterwards.
class Progress_In_Shoebox {
 public:
  Progress_In_Shoebox(Plot_Session& session, ZR_Progress* progress) : m_session(session) {
    m_session.set_progress(progress);
  }
  ~Progress_In_Shoebox() { m_session.set_progress(nullptr); }
  Progress_In_Shoebox(const Progress_In_Shoebox&) = delete;
  Progress_In_Shoebox& operator=(const Progress_In_Shoebox&) = delete;

 private:
  Plot_Session& m_session;
};

}  // namespace

void plot_pages(Plot_Session& session, const Plot_Request& request) {
  const Release_Image_Cache release_cache;
  const Device_Of_Plot device_of_plot(session);
  const Progress_In_Shoebox progress(session, request.progress);
  ZR_Plotter_Device_Data& device = session.open_device();
  ZR_Document_Info info;
  info.document_name = request.document_name.c_str();
  for (int page = 0; page < request.page_count; ++page) {
    session.begin_page(info);
    if (request.draw) request.draw(device, page);
    device.end_picture();
    if (request.page_ended) request.page_ended(page);
  }
}

}  // namespace lindram::host
