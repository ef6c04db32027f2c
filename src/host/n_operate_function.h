// Opens the offer the host asked for. The offers are template objects kept inactive
// in the scene under this behaviour's object ("OperateRoot"); each accepted
// operation makes a live copy beside them, which opens its panel when it starts and
// is destroyed when that panel closes. Names compare exactly: "lucky bag rain" is no
// operation.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fareway {

class NOperateFunction : public fw::Component {
 public:
  fw::Ref<fw::GameObject> LBR;  // the bag rain's template (tagged "FDY", carries FDYScene)
  fw::Ref<fw::GameObject> RP;   // the lucky bag's template (tagged "FD", carries FDScene)

  void AcceptOperate(const std::string& type);

 private:
  void Open(const fw::Ref<fw::GameObject>& offer);
};

}  // namespace fareway
