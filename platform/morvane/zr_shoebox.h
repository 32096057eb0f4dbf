// The host's bag of per-plot settings handed to a definition.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/corra/zr_smart_pointer.h"
#include "platform/morvane/morvane_api.h"
#include "platform/morvane/zr_lindram_shoebox.h"

class MORVANE_API ZR_Shoebox : public ZR_Object {
 public:
  ZR_Shoebox() = default;
  // Copies the Lindram shoebox too.
  ZR_Shoebox(const ZR_Shoebox& other);
  ZR_Shoebox& operator=(const ZR_Shoebox&) = delete;
  ~ZR_Shoebox() override;
  virtual ZR_Shoebox* clone() const;

  // Keeps a copy: the caller may delete what it passed. Null clears. Throws the host's
  // allocation error when the copy cannot be made.
  void set_lindram_shoebox(const ZR_Lindram_Shoebox* shoebox);
  ZR_Smart_Pointer<ZR_Lindram_Shoebox> get_lindram_shoebox() const { return m_lindram; }

 private:
  ZR_Smart_Pointer<ZR_Lindram_Shoebox> m_lindram;
};
