/*
 * Gives the abstract plotter definition its out-of-line virtual destructor.
 */
#include "platform/morvane/zr_plotter_definition.h"

ZR_Plotter_Definition::~ZR_Plotter_Definition() = default;
