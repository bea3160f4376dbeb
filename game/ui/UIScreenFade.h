#pragma once
// The scene-change fade: a cover over the whole screen with a window (the mask image) in
// it. Show opens the window (reveals the game), Hide closes it (covers the game). Both pick
// a random window shape, wait 0.5 s, tween for 0.75 s, and complete 1.25 s after the call.
// The template's window starts closed, so a fresh fade covers the screen until it opens.
#include <functional>
#include <vector>
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class UIScreenFade : public engine::Behaviour {
public:
    static constexpr float DELAY = 0.5f;
    static constexpr float DURATION = 0.75f;
    static constexpr float OPEN_SIZE = 9000.f;

    engine::Ref<engine::Image> maskImage;
    std::vector<engine::Ref<engine::Sprite>> maskSprites;

    template <class A>
    void Fields(A& a) {
        a("maskImage", maskImage)("maskSprites", maskSprites);
    }

    void Show(std::function<void()> onComplete = nullptr, bool isDestroy = true);
    void Hide(std::function<void()> onComplete = nullptr, bool isDestroy = true);

private:
    void Run(engine::Vector2 to, std::function<void()> onComplete, bool isDestroy);
    engine::Tween tween;
};
