#pragma once
// A treasure chest: it bounces to draw the eye, opens by itself once the hero comes within
// OPEN_DISTANCE, throws display-only models of its reward that home in on the hero, pays the
// full counts GRANT_DELAY later and shrinks away. Its GUID in the world record keeps it
// hidden at every later start.
//
// The record is written in the same step as the grant and before it, so a quit can never leave
// items paid for a chest that is offered again; a quit before the grant leaves the chest closed
// and unpaid.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/characters/Item.h"
#include "game/foundation/TaskUtil.h"

class WorldRewardObject : public engine::Behaviour {
public:
    static constexpr float POLL_INTERVAL = 0.1f;
    static constexpr float OPEN_DISTANCE = 2.f;
    static constexpr float GRANT_DELAY = 1.5f;
    static constexpr float SHRINK_TIME = 0.5f;

    std::string guid;
    engine::Ref<engine::Transform> modelTransform;
    engine::Ref<engine::Transform> modelOpenTransform;
    std::vector<ItemStack> rewardItems;
    // The shared look ("World/Chest"): when the content names no model, it is made from it,
    // "Model" bouncing and its "Lid" opening.
    engine::Ref<engine::Template> body;

    template <class A>
    void Fields(A& a) {
        a("guid", guid)("modelTransform", modelTransform)("modelOpenTransform", modelOpenTransform)(
            "rewardItems", rewardItems)("body", body);
    }

    const std::string& Guid() const { return guid; }
    void Guid(const std::string& value) { guid = value; }

    // Hides the chest once its GUID is recorded, unless it is opening now (it hides itself when
    // its shrink ends).
    void RewardCheck();
    // Once per scene, from the proximity poll.
    void Open();
    // Editor tool.
    virtual void NewGuid();

    bool IsOpened() const { return distanceTrigger; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureBody();
    void Poll();
    void Grant();
    void ThrowModels(const Item& item, int count);

    engine::Tween scaleSeq;
    engine::Tween lidTween;
    engine::Tween shrinkTween;
    bool distanceTrigger = false;
    std::shared_ptr<TaskUtil::WhileTaskMethod> triggerTask;
};
