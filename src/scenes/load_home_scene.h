// The loading scene on the way home: opens the menu scene.
#pragma once

#include "scenes/loading_scene_base.h"

namespace fareway {

class LoadHomeScene : public LoadingSceneBase {
 protected:
  void Next() override;
};

}  // namespace fareway
