#pragma once
// Drives a world's tweens in its tween phase (after late update). Made on first use; the
// Tweens facade reaches it through the current world.
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World& w) : WorldSystem(w) {}
    ~TweenSystem() override;

    void OnTweens() override;
    void OnWorldShutdown() override;

    int ActiveCount() const;

private:
    friend struct TweenAccess;
    std::vector<Tween> active;  // top-level tweens in creation order; stale ones dropped lazily
    size_t stale = 0;
    bool inPass = false;
};

}  // namespace engine
