// Pictures from the host: Base64 PNG or JPEG texts, and its image answers
// ("index_NVO_base64"), which fill the oldest waiting image request. An answer with
// no picture takes the receiver's default image for its index (1-based).
//
// Host input is bounded: a picture file (after Base64) over kMaxHostPictureBytes, or
// a picture over 4096x4096 pixels, is refused. A picture larger than the screen needs
// is scaled down as it loads, to the smallest size that still covers the screen.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/client_ide_system.h"

namespace fareway {

inline constexpr size_t kMaxHostPictureBytes = 8u << 20;

// Null (after an error line) for a text that is no Base64 PNG or JPEG within the caps.
std::shared_ptr<const fw::Sprite> PictureFromBase64(const std::string& text);

// Answers the oldest of `waiting` from one image answer, so that no screen waits for
// ever: with its picture, or the default of its index when it has none. A refused
// answer (an error line) answers with the default of its index as well, or with none
// when it names no index or the index has no default; bytes that are no picture
// answer with none.
void AnswerPictureRequest(const std::string& answer, std::deque<ClientIdeSystem::SpriteCallback>& waiting,
                          const std::vector<std::shared_ptr<const fw::Sprite>>& defaults);

}  // namespace fareway
