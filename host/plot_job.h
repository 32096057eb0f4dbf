// One plot, as the host runs it: the session opens the driver's plotter device on its
// configured definition, and the device is driven page by page: begin_picture, the drawing,
// end_picture. The host completes the device's current renderer options from its requested ones
// before each page (begin_picture_all).
#pragma once

#include <functional>
#include <string>

#include "platform/release/host_text.h"

class ZR_Plotter_Device_Data;
class ZR_Progress;

namespace lindram::host {

class Plot_Session;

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

// Plots the pages through a device the session opens. The definition's shoebox carries the
// progress object while they print. Host errors (ZR_Exception and its kinds) pass to the caller
// once the device is deleted. The imaging library's cache is handed back when the plot ends,
// whichever way.
void plot_pages(Plot_Session& session, const Plot_Request& request);

}  // namespace lindram::host
