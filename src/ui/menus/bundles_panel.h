// The content-bundle loader's screen (the loader's scene shows it): a card with the
// bar the loader fills and the way back to the hub. It goes by itself once another
// scene opens, the bundles' own scene included, and its loader stops at once.
#pragma once

#include "core/base_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace fareway {

class LoadFromFileExample;

class BundlesPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> backBtn;
  fw::Ref<LoadFromFileExample> loader;
  fw::Ref<fw::Image> bar;

  void Init() override;
  void ShowPanel() override;
};

}  // namespace fareway
