// The loading scene before a level: logs the level chosen, then opens the game scene.
#pragma once

#include "scenes/loading_scene_base.h"

namespace fareway {

class LoadScene : public LoadingSceneBase {
 protected:
  void Next() override;
};

}  // namespace fareway
