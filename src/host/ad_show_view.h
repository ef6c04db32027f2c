// The privacy, more-games and logout buttons and the contact mail of a menu: each
// shown only when the channel configuration allows it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "host/channel_obj.h"

namespace fareway {

class AdShowView : public fw::Component {
 public:
  fw::Ref<fw::Camera> iconCamera;
  fw::Ref<fw::Button> policyButton;
  fw::Ref<fw::Button> moreButton;
  fw::Ref<fw::Button> resButton;
  fw::Ref<fw::Text> emailText;

  void OnClickPolicyButton();
  void OnClickMoreButton();

 protected:
  void Start() override;

 private:
  void Apply(const ChannelObj& obj);
};

}  // namespace fareway
