/*
 * Gives the media size its clone and destructor.
 */
#include "platform/morvane/zr_media_size.h"

#include "platform/morvane/zr_copy.h"

ZR_Media_Size::~ZR_Media_Size() = default;

ZR_Media_Size* ZR_Media_Size::clone() const { return morvane::clone_or_null(*this); }
