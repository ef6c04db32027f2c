/*
 * Matches the operation name from the host against two known names and puts an active copy of the
 * matching template under this component's own object. Any other name is logged and otherwise
 * ignored.
 */
#include "host/n_operate_function.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect.h"
#include "host/n_operate.h"

namespace fareway {

void NOperateFunction::AcceptOperate(const std::string& type) {
  fw::LogInfo("接收到类型" + type + ",请求显示");
  if (type == NOperate::LBR) {
    fw::LogInfo("福袋雨事件处理");
    Open(LBR);
  } else if (type == NOperate::RP) {
    fw::LogInfo("随机道具事件处理");
    Open(RP);
  }
}

void NOperateFunction::Open(const fw::Ref<fw::GameObject>& offer) {
  fw::GameObject* original = offer.Get();
  if (!original) return;
  // Only the copy is activated, so the template stays as it was for the next request.
  if (fw::GameObject* copy = fw::Instantiate(original, GetGameObject())) copy->SetActive(true);
}

FW_REGISTER_COMPONENT(NOperateFunction, fw::Component) {
  t.Field("LBR", &NOperateFunction::LBR)
      .Field("RP", &NOperateFunction::RP)
      .Method("AcceptOperate", &NOperateFunction::AcceptOperate);
}

}  // namespace fareway
