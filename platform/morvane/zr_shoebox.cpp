/*
 * The Lindram shoebox member is filled only through morvane::copy_of, in the copy constructor and
 * in the setter, each call tagged with its own function's name.
 */
#include "platform/morvane/zr_shoebox.h"

#include "platform/morvane/zr_copy.h"
#include "platform/release/host_text.h"

ZR_Shoebox::ZR_Shoebox(const ZR_Shoebox& other)
    : ZR_Object(other),
      m_lindram(morvane::copy_of(other.m_lindram.get(), HT("ZR_Shoebox::ZR_Shoebox"))) {}

ZR_Shoebox::~ZR_Shoebox() = default;

ZR_Shoebox* ZR_Shoebox::clone() const { return morvane::clone_or_null(*this); }

void ZR_Shoebox::set_lindram_shoebox(const ZR_Lindram_Shoebox* shoebox) {
  m_lindram = morvane::copy_of(shoebox, HT("ZR_Shoebox::set_lindram_shoebox"));
}
