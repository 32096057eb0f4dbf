/*
 * Destructor and clone of the empty plotter validator; clone defers to morvane::clone_or_null.
 */
#include "platform/morvane/zr_plotter_validator.h"

#include "platform/morvane/zr_copy.h"

ZR_Plotter_Validator::~ZR_Plotter_Validator() = default;

ZR_Plotter_Validator* ZR_Plotter_Validator::clone() const { return morvane::clone_or_null(*this); }
