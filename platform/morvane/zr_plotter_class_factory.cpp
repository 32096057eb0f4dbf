/*
 * Gives the abstract plotter class factory its out-of-line virtual destructor.
 */
#include "platform/morvane/zr_plotter_class_factory.h"

ZR_Plotter_Class_Factory::~ZR_Plotter_Class_Factory() = default;
