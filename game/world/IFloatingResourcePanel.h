#pragma once
// The floating panel over a resource offer (a bonus pickup or a resource station), as its
// owner drives it: armed with the offer, told the time left each step, shown and hidden as
// the hero comes and goes. The panel that grants the offer for a rewarded video implements it.
#include <functional>
#include <string>

#include "game/characters/Item.h"

namespace engine {
class SceneObject;
}

class IFloatingResourcePanel {
public:
    virtual ~IFloatingResourcePanel() = default;
    // `guid` empty: a claim records nothing in the world save. `onClaim` runs after the
    // grant.
    virtual void Init(const ItemStack& stack, const std::string& guid, float lifeTime, int multiple,
                      engine::SceneObject* owner, std::function<void()> onClaim) = 0;
    virtual void SetTime(float secondsLeft, float fill) = 0;
    // The multiplier now on offer (1 once a station's timer has run out).
    virtual void SetMultiple(int multiple) {}
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
