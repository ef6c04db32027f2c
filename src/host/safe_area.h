// The host's safe-area size (the channel configuration's safeSize) as the inset a
// panel's content frame takes: on the left and right in landscape, on the top in
// portrait.
#pragma once

#include <cstdint>
#include <string_view>

namespace fw {
class RectTransform;
}

namespace fareway {

// The size, kept within 0 and half the frame's canvas along the inset's axis (the
// width in landscape, the height in portrait), so that the controls stay on screen.
// A size outside is an error line naming `who`, and the nearest bound is used.
int32_t SafeInset(int32_t safeSize, const fw::RectTransform& frame, bool portrait, std::string_view who);

}  // namespace fareway
