#pragma once
// On the animated model: forwards the swing's animation events to the character that owns
// the model (the first IAttackTriggerController among its parents, found at Start).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class IAttackTriggerController;

class AnimationEventSender : public engine::Behaviour {
public:
    void Start() override;

    void AttackTriggerOn();
    void AttackTriggerOff();
    void SendCustomEvent(const std::string& eventName);

    IAttackTriggerController* GetController() const;

private:
    void FindController();
    // The controller is a component; the handle says when it is gone.
    engine::Ref<engine::Component> controllerComponent;
    IAttackTriggerController* controller = nullptr;
};
