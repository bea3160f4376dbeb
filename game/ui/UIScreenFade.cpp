/*
 * Opens or closes the fade's window by tweening the mask image's size, then tells the caller and,
 * if asked, destroys the fade object. Show and Hide differ only in their target size and in how
 * they begin; Run does the shared work for both. A new run kills the tween of the one before it.
 */
#include "game/ui/UIScreenFade.h"

#include "engine/core/World.h"
#include "game/foundation/Util.h"

using namespace engine;

void UIScreenFade::Show(std::function<void()> onComplete, bool isDestroy) {
    // Opens from the window's present size, whatever that is.
    Run(Vector2(OPEN_SIZE), std::move(onComplete), isDestroy);
}

void UIScreenFade::Hide(std::function<void()> onComplete, bool isDestroy) {
    // Closing jumps to fully open first, so it covers the whole way from 9000 to 0 even on a fresh
    // fade, whose window starts closed.
    if (Image* mask = maskImage.Get()) mask->GetRectTransform()->SetSizeDelta(Vector2(OPEN_SIZE));
    Run(Vector2(0.f), std::move(onComplete), isDestroy);
}

void UIScreenFade::Run(Vector2 to, std::function<void()> onComplete, bool isDestroy) {
    Image* mask = maskImage.Get();
    if (!mask) {
        // The tween still runs without a mask, its setter doing nothing, so a caller waiting on
        // onComplete is called after the usual time.
        Log::Error("UIScreenFade on '{}': no maskImage; the fade only waits", GetSceneObject()->GetName());
    } else if (const Ref<Sprite>* s = Util::GetRandomElement(maskSprites)) {
        mask->SetSprite(*s);
    }
    tween.Kill();
    Ref<Image> ref(mask);
    Ref<SceneObject> self(GetSceneObject());
    auto complete = [self, isDestroy, onComplete = std::move(onComplete)] {
        // The callback runs before the destroy and may itself remove the fade, which is why the
        // object is looked up again through its Ref.
        if (onComplete) onComplete();
        if (isDestroy)
            if (SceneObject* o = self.Get()) o->GetWorld().Destroy(o);
    };
    // Bound to the fade object, so a fade removed early (its scene unloaded) says nothing.
    tween = Tweens::To([ref] { return ref ? ref->GetRectTransform()->GetSizeDelta() : Vector2(0.f); },
                       [ref](Vector2 v) {
                           if (Image* m = ref.Get()) m->GetRectTransform()->SetSizeDelta(v);
                       },
                       to, DURATION)
                .SetDelay(DELAY)
                .SetTarget(Ref<Object>(GetSceneObject()))
                .OnComplete(std::move(complete));
}
