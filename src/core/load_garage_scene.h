// The loading scene on the way to the garage: opens the garage scene.
#pragma once

#include "core/loading_scene_base.h"

namespace fareway {

class LoadGarageScene : public LoadingSceneBase {
 protected:
  void Next() override;
};

}  // namespace fareway
