// Pictures from the host: Base64 PNG or JPEG texts, and its image answers
// ("index_NVO_base64"), which fill the oldest waiting image request. An answer with
// no picture takes the receiver's default image for its index (1-based).
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/client_ide_system.h"

namespace fareway {

// A picture larger than this, decoded, is refused.
inline constexpr size_t kMaxHostPictureBytes = 8u << 20;

// Null (after an error line) for a text that is no Base64 PNG or JPEG within the cap.
std::shared_ptr<const fw::Sprite> PictureFromBase64(const std::string& text);

// Answers the oldest of `waiting` from one image answer. A refused answer (logged)
// answers nobody and leaves the request waiting.
void AnswerPictureRequest(const std::string& answer, std::deque<ClientIdeSystem::SpriteCallback>& waiting,
                          const std::vector<std::shared_ptr<const fw::Sprite>>& defaults);

}  // namespace fareway
