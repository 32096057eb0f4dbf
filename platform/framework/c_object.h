// Root of the framework's class hierarchy.
#pragma once

class CObject {
 public:
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
  virtual ~CObject();

 protected:
  CObject() = default;
};
