/*
 * Gives the option its clone and destructor.
 */
#include "platform/morvane/zr_media_option.h"

#include "platform/morvane/zr_copy.h"

ZR_Media_Option::~ZR_Media_Option() = default;

ZR_Media_Option* ZR_Media_Option::clone() const { return morvane::clone_or_null(*this); }
