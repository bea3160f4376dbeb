#pragma once
// What the floating station panels share: the models that fly from the hero to the station
// when an order or an upgrade is paid, and the pick-up text and drops that show a reward
// (display only: the inventory is credited by the caller).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/Item.h"

namespace engine {
class SceneObject;
class Transform;
}

namespace floating_panels {

// One ingredient row of a panel: the row, its item's icon and its count.
struct RecipeRow {
    engine::Ref<engine::SceneObject> Object;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Value;
    template <class A>
    void Fields(A& a) {
        a("Object", Object)("Icon", Icon)("Value", Value);
    }
};

// Each does nothing on a missing target.
void SetActive(const engine::Ref<engine::SceneObject>& o, bool active);
void SetIcon(const engine::Ref<engine::Image>& image, const Item* item);
void SetText(const engine::Ref<engine::Text>& text, std::string value);

// The hero's position raised by `raise`; false without a hero.
bool HeroPoint(float raise, engine::Vector3& out);
// min(count, 30) models of the item, each from around the hero to the station after 0.2 to
// 0.5 s (jump power 2, one jump, 0.5 s), then back to the pool.
void FlyPayment(int itemId, int count, engine::SceneObject* station);
// The pick-up text at `textPoint` and min(amount, 30) physical drops at `dropPoint`.
void ShowReward(const Item* item, int amount, const engine::Vector3& textPoint, const engine::Vector3& dropPoint);
constexpr float TOGGLE_SECONDS = 0.3f;
// One open or close: `a` and `b` (either may be missing) scale together over 0.3 s, each with
// its ease, or the tween library's default when `eased` is false.
engine::Tween ScalePair(engine::SceneObject* a, float toA, engine::Ease easeA, engine::SceneObject* b, float toB,
                        engine::Ease easeB, bool eased = true);
void SetScale(engine::SceneObject* o, float scale);

}  // namespace floating_panels
