/*
 * Gives the abstract plotter configuration its out-of-line virtual destructor.
 */
#include "platform/morvane/zr_plotter_configuration.h"

ZR_Plotter_Configuration::~ZR_Plotter_Configuration() = default;
