/*
 * Looks up the stored skin number and recolours a car's body and cabin from a fixed table.
 * PaintCar finds the vehicle at or below the given object, then tints its two named parts through
 * their mesh renderers.
 */
#include "game/car_paint.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "engine/vehicle/vehicle.h"

namespace fareway {

namespace {

struct SkinPaint {
  fw::Color body;
  fw::Color cabin;
};

// Turns 0..255 channels into opaque 0..1 floats: 0xFF becomes 1, 0xE5 (229) about 0.898.
constexpr fw::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Skin 1 onwards; skin 0 keeps the factory colours.
constexpr std::array kSkinPaints{
    SkinPaint{Rgb(0xE5, 0x53, 0x4B), Rgb(0xFF, 0x9A, 0x8F)},  // cherry
    SkinPaint{Rgb(0x2F, 0x80, 0xED), Rgb(0xA9, 0xCC, 0xFF)},  // ocean
    SkinPaint{Rgb(0x2B, 0xB6, 0x73), Rgb(0xB5, 0xED, 0xD0)},  // mint
    SkinPaint{Rgb(0x2B, 0x2D, 0x42), Rgb(0x8D, 0x99, 0xAE)},  // midnight
    SkinPaint{Rgb(0xFF, 0x6F, 0xB5), Rgb(0xFF, 0xD1, 0xE8)},  // candy
};

// A part or renderer that is absent is skipped, so a car without a cabin still gets its body
// painted.
void Repaint(fw::GameObject* car, const char* part, const fw::Color& color) {
  if (fw::GameObject* piece = car->Find(part))
    if (auto* mesh = piece->GetComponent<fw::MeshRenderer>()) mesh->color = color;
}

}  // namespace

int SkinInUse() { return fw::Runtime::Current().GetStore().GetInt("CurrentTavroSkinNum", 0); }

void PaintCar(fw::GameObject* car, int skin) {
  if (!car || skin < 1 || skin > static_cast<int>(kSkinPaints.size())) return;
  fw::Vehicle* vehicle = car->GetComponentInChildren<fw::Vehicle>(true);
  if (!vehicle) return;
  // Skin 1 is index 0 and skin 5 index 4, so reordering the table would change what stored numbers
  // mean.
  const SkinPaint& paint = kSkinPaints[static_cast<size_t>(skin - 1)];
  Repaint(vehicle->GetGameObject(), "Body", paint.body);
  Repaint(vehicle->GetGameObject(), "Cabin", paint.cabin);
}

}  // namespace fareway
