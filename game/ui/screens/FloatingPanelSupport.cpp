/*
 * Wraps scene and UI calls in null checks and builds the short animations for a payment, a reward
 * and a panel opening or closing. The functions keep no state between calls. FlyPayment takes its
 * start point from HeroPoint and hands its models back to ObjectPool, while ScalePair returns its
 * sequence to the caller.
 */
#include "game/ui/screens/FloatingPanelSupport.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/HeroLocator.h"
#include "game/characters/ItemManager.h"
#include "game/characters/ObtainableItem.h"
#include "game/foundation/ObjectPool.h"
#include "game/ui/FloatingTextManager.h"

using namespace engine;

namespace floating_panels {

void SetActive(const Ref<SceneObject>& o, bool active) {
    if (SceneObject* x = o.Get()) x->SetActive(active);
}

void SetIcon(const Ref<Image>& image, const Item* item) {
    // A null item passes an empty sprite reference, so the previous item's icon is not kept.
    if (Image* x = image.Get()) x->SetSprite(item ? item->Icon : Ref<Sprite>());
}

void SetText(const Ref<Text>& text, std::string value) {
    if (Text* x = text.Get()) x->SetText(std::move(value));
}

bool HeroPoint(float raise, Vector3& out) {
    Transform* hero = HeroLocator::Transform();
    if (!hero) return false;
    out = hero->GetPosition() + Vector3(0.f, raise, 0.f);
    return true;
}

void FlyPayment(int itemId, int count, SceneObject* station) {
    Vector3 from;
    if (!station || !HeroPoint(0.f, from)) return;
    const Vector3 to = station->GetTransform()->GetPosition();
    // Caps the models, not the price: a count of 100 flies 30, and zero or less flies none.
    const int models = std::min(count, ItemManager::MAX_DUMMY);
    for (int i = 0; i < models; ++i) {
        ObtainableItem* dummy = ItemManager::Instance()->GenerateDummyItem(itemId, from + Random::InsideUnitSphere(), false);
        if (!dummy) return;
        // The tween ends long after this call returns, so the callback holds a Ref and looks the
        // model up again; one that has gone by then is not pooled.
        Ref<SceneObject> ref(dummy->GetSceneObject());
        Tweens::Jump(dummy->GetTransform(), to, 2.f, 1, 0.5f)
            .SetDelay(Random::Range(0.2f, 0.5f))
            .OnComplete([ref] {
                if (SceneObject* o = ref.Get())
                    if (ObjectPool* pool = ObjectPool::Instance()) pool->AddPool(o);
            });
    }
}

void ShowReward(const Item* item, int amount, const Vector3& textPoint, const Vector3& dropPoint) {
    if (!item) return;
    FloatingTextManager::Instance()->GenerateFloatingText_ItemPickUp(item->Icon.Get(), amount, textPoint);
    const int drops = std::min(amount, ItemManager::MAX_DUMMY);
    for (int i = 0; i < drops; ++i) ItemManager::Instance()->GenerateItemDrop(item->ID, dropPoint, true);
}

void SetScale(SceneObject* o, float scale) {
    if (o) o->GetTransform()->SetLocalScale(Vector3(scale));
}

Tween ScalePair(SceneObject* a, float toA, Ease easeA, SceneObject* b, float toB, Ease easeB, bool eased) {
    Tween seq = Tweens::NewSequence();
    bool first = true;
    auto add = [&](SceneObject* o, float to, Ease ease) {
        if (!o) return;
        Tween t = Tweens::Scale(o->GetTransform(), to, TOGGLE_SECONDS);
        if (eased) t.SetEase(ease);
        // The first object present opens the sequence and the next one joins it at the same start
        // time. With `a` missing, `b` is the one appended; with both missing the sequence is
        // returned empty.
        if (first) seq.Append(t);
        else seq.Join(t);
        first = false;
    };
    add(a, toA, easeA);
    add(b, toB, easeB);
    return seq;
}

}  // namespace floating_panels
