// A host media option of a configuration; the driver reads only its flag.
#pragma once

#include "platform/corra/zr_object.h"
#include "platform/morvane/morvane_api.h"

class MORVANE_API ZR_Media_Option : public ZR_Object {
 public:
  ZR_Media_Option() = default;
  explicit ZR_Media_Option(int flag) : m_flag(flag) {}
  ZR_Media_Option(const ZR_Media_Option&) = default;
  ~ZR_Media_Option() override;
  virtual ZR_Media_Option* clone() const;

  void set_option_flag(int flag) { m_flag = flag; }
  int get_option_flag() const noexcept { return m_flag; }

 private:
  int m_flag = 0;
};
