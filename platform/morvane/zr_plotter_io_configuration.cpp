/*
 * Gives the port configuration its virtual destructor and its copying clone.
 */
#include "platform/morvane/zr_plotter_io_configuration.h"

#include "platform/morvane/zr_copy.h"

ZR_Plotter_IO_Configuration::~ZR_Plotter_IO_Configuration() = default;

ZR_Plotter_IO_Configuration* ZR_Plotter_IO_Configuration::clone() const {
  return morvane::clone_or_null(*this);
}
