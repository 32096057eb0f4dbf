/*
 * Defines the pen configuration's destructor, and a clone that hands this object to
 * morvane::clone_or_null.
 */
#include "platform/morvane/zr_pen_configuration.h"

#include "platform/morvane/zr_copy.h"

ZR_Pen_Configuration::~ZR_Pen_Configuration() = default;

ZR_Pen_Configuration* ZR_Pen_Configuration::clone() const { return morvane::clone_or_null(*this); }
