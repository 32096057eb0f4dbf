/*
 * Gives the abstract plotter capabilities interface its out-of-line virtual destructor.
 */
#include "platform/morvane/zr_plotter_capabilities.h"

ZR_Plotter_Capabilities::~ZR_Plotter_Capabilities() = default;
