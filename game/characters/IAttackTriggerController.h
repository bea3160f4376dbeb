#pragma once
// What a swing's animation events reach through AnimationEventSender: the hit volumes on and
// off, and named events of the character's own.
#include <string>

class IAttackTriggerController {
public:
    virtual ~IAttackTriggerController() = default;
    virtual void AttackTriggerOn() = 0;
    virtual void AttackTriggerOff() = 0;
    virtual void CustomAnimationEvent(const std::string& eventString) = 0;
};
