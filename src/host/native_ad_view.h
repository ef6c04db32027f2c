// What the full native-ad view and the icon view share: the picture groups of the
// layout variants, the close area, the canvas they draw in, and the placement of
// the icon forms.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "host/native_ad_data.h"

namespace fw {
class GameObject;
}

namespace fareway {

// The groups of the layout variants and their pictures. The three-image group's own
// image takes the first picture, behind the row of three.
struct AdVariantParts {
  fw::Ref<fw::GameObject> imageGroup;
  fw::Ref<fw::Image> image;
  fw::Ref<fw::GameObject> smallGroup;
  fw::Ref<fw::Image> smallImage;
  fw::Ref<fw::Image> threeGroup;
  std::vector<fw::Ref<fw::Image>> threeImages;
  fw::Ref<fw::GameObject> videoGroup;
  fw::Ref<fw::Image> video;
};

using AdPictureLoader = std::function<void(const std::string& path, fw::Ref<fw::Image> image)>;

// Hides every group and clears every picture.
void ClearVariants(const AdVariantParts& parts);

// Fills the variant of the item's creativeType and shows its group; false (nothing
// shown, nothing asked) when the variant needs a picture it has no address for.
// everyThree: each address of the three-image variant goes into its own image (as
// many as there are images); otherwise only the first, into the first image.
bool FillVariant(const NVONaviteAdItem& item, const AdVariantParts& parts, bool everyThree,
                 const AdPictureLoader& load);

// Sizes, places (y downwards from the anchor) and tints the close area: green, see-
// through in test mode, invisible but tappable otherwise.
void PlaceCloseArea(fw::Image* area, const NVOADConfig& config);

// The ad canvases follow the screen's orientation: landscape matches the height of
// 1024x576, portrait the width of 576x1024. The canvas has no scaler until its first
// ad, so the screen fitter of the receiver meets it only once it shows something.
void FitAdCanvas(fw::GameObject& canvas);

void ShowObject(const fw::Ref<fw::GameObject>& object, bool shown);
void SetAdText(const fw::Ref<fw::Text>& text, const std::string& value);

// Where an icon of the given size goes on a canvas of the given size (canvas units):
// anchored at an edge, a corner or the centre, then kept on the screen.
struct IconPlacement {
  fw::Vector2 anchor;
  fw::Vector2 position;
};
IconPlacement PlaceIcon(fw::Vector2 size, fw::Vector2 canvas, const NVOIconAd& icon);

}  // namespace fareway
