// One plot, as the host runs it: the driver's plotter device is made through its exported
// creator, given the error handler and the plotter definition, asked to establish its
// configuration, and driven page by page: begin_picture, the drawing, end_picture. The host
// completes the device's current renderer options from its requested ones after establishing
// the configuration and before each page (establish_all, begin_picture_all).
#pragma once

#include <functional>
#include <string>

#include "platform/corra/zr_smart_pointer.h"
#include "platform/release/host_text.h"

class ZR_Plotter_Definition;
class ZR_Plotter_Device_Data;
class ZR_Progress;

namespace lindram::host {

class DriverLibrary;

struct Plot_Request {
  host_string document_name;  // the drawing's file name, as the host names the document
  int page_count = 1;
  // Renders page `page` (from 0) into the device, between begin_picture and end_picture.
  std::function<void(ZR_Plotter_Device_Data& device, int page)> draw;
  // Asked for a cancel while the pages print; may be null.
  ZR_Progress* progress = nullptr;
  // Told when end_picture of page `page` has returned; may be empty.
  std::function<void(int page)> page_ended;
};

// Plots the pages through the driver. The definition's shoebox carries the progress object while
// they print. Host errors (ZR_Exception and its kinds) pass to the caller once the device is
// deleted. The imaging library's cache is handed back when the plot ends, whichever way.
void plot_pages(const DriverLibrary& driver, ZR_Plotter_Definition& definition,
                const Plot_Request& request);

}  // namespace lindram::host
