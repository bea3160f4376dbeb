/*
 * Pops an icon in and out by tweening its scale between zero and defaultScale, with one tween slot
 * for both directions. The shown flag flips when a tween starts, so it tells where the icon is
 * heading, not whether it has arrived. Both Init forms end in Reset, which leaves the icon hidden
 * until Show.
 */
#include "game/ui/FloatingIcon.h"

#include "engine/ui/LayoutGroup.h"

using namespace engine;

void FloatingIcon::Init(IconType type) {
    if (Image* i = icon.Get()) i->SetSprite(type == IconType::FIRE ? spriteFire : spriteHunger);
    if (Text* t = text.Get()) t->GetSceneObject()->SetActive(false);
    Reset();
}

void FloatingIcon::Init(const Sprite* sprite, const std::string& localName) {
    if (Image* i = icon.Get()) i->SetSprite(sprite);
    if (Text* t = text.Get()) {
        t->GetSceneObject()->SetActive(true);
        t->SetText(localName);
    }
    Reset();
}

void FloatingIcon::Reset() {
    // Ended at its end, so a hide's completion still runs; a pop left running would grow
    // an icon marked hidden.
    activeTween.Kill(true);
    GetTransform()->SetLocalScale(Vector3(0.f));
    isShow = false;
    // The label has just been switched or given new text, so the old layout no longer fits.
    if (auto* r = GetSceneObject()->GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

void FloatingIcon::Show() {
    if (isShow) return;
    activeTween.Kill();
    GetTransform()->SetLocalScale(Vector3(0.f));
    activeTween = Tweens::Scale(GetTransform(), defaultScale, 0.4f).SetEase(Ease::OutBack);
    isShow = true;
}

void FloatingIcon::Hide(std::function<void()> onComplete) {
    if (!isShow) return;
    activeTween.Kill();
    // Shrinking starts from full size even when the pop-in was still running.
    GetTransform()->SetLocalScale(defaultScale);
    activeTween = Tweens::Scale(GetTransform(), Vector3(0.f), 0.4f).SetEase(Ease::InBack);
    if (onComplete) activeTween.OnComplete(std::move(onComplete));
    isShow = false;
}

void FloatingIcon::SetOrder(int order) {
    if (Canvas* c = canvas.Get()) c->SetSortingOrder(order);
}
