// One plot, as the host runs it: the driver's plotter device is made through its exported
// creator, given the error handler and the plotter definition, asked to establish its
// configuration, and driven through one page: begin_picture, the drawing, end_picture.
#pragma once

#include <functional>
#include <string>

#include "platform/corra/zr_smart_pointer.h"

class ZR_Plotter_Definition;
class ZR_Plotter_Device_Data;
class ZR_Progress;

namespace lindram::host {

class DriverLibrary;

struct Plot_Page {
  std::u16string document_name;  // the drawing's file name, as the host names the document
  // Renders the page into the device, between begin_picture and end_picture.
  std::function<void(ZR_Plotter_Device_Data& device)> draw;
  // Asked for a cancel while the page prints; may be null.
  ZR_Progress* progress = nullptr;
};

// Plots the page through the driver. The definition's shoebox carries the progress object while
// the page prints. Host errors (ZR_Exception and its kinds) pass to the caller once the device
// is deleted. The imaging library's cache is handed back when the plot ends, whichever way.
void plot_page(const DriverLibrary& driver, ZR_Plotter_Definition& definition,
               const Plot_Page& page);

}  // namespace lindram::host
