// The coin skin shop's skin in use ("CurrentTavroSkinNum") paints the cars: the
// garage's cars on show and the car driven in a ride. Skin 0, the factory finish,
// leaves each car in its own colours; every other skin repaints the body and the
// cabin (the same paints tools/art/skin_shops.py draws the skins' cards with). A
// skin number with no paint leaves the car as it is.
#pragma once

namespace fw {
class GameObject;
}

namespace fareway {

int SkinInUse();
// Paints the car (the object holding the vehicle, or one above it) in the skin.
void PaintCar(fw::GameObject* car, int skin);

}  // namespace fareway
