/*
 * Holds the out-of-line destructor of the abstract custom value type.
 */
#include "platform/morvane/zr_custom_data.h"

ZR_Custom_Data::~ZR_Custom_Data() = default;
