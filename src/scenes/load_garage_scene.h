// The loading scene on the way to the garage: opens the garage scene.
#pragma once

#include "scenes/loading_scene_base.h"

namespace fareway {

class LoadGarageScene : public LoadingSceneBase {
 protected:
  void Next() override;
};

}  // namespace fareway
