/*
 * Defines the abstract loader's destructor out of line.
 */
#include "platform/morvane/zr_caps_loader.h"

ZR_Caps_Loader::~ZR_Caps_Loader() = default;
