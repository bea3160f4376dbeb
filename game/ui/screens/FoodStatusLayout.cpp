/*
 * Switches an icon and its number on or off together, according to the value they show.
 */
#include "game/ui/screens/FoodStatusLayout.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"

using namespace engine;
using namespace engine::text;

namespace {
// Image and text are checked separately, so a row with only one of them still works.
void Row(Image* image, Text* text, int value) {
    const bool on = value > 0;
    if (image) image->GetSceneObject()->SetActive(on);
    if (text) {
        text->GetSceneObject()->SetActive(on);
        if (on) text->SetText(IntText(value));
    }
}
}  // namespace

void FoodStatusLayout::Init(int hungerValue, int HpValue) {
    Row(hungerImage.Get(), hungerValueText.Get(), hungerValue);
    Row(HpImage.Get(), HpValueText.Get(), HpValue);
}
