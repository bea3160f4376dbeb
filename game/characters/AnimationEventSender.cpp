/*
 * Passes animation events from a model up to the character that carries it. Start looks up the
 * receiver once, and each event then goes through GetController, which logs an error instead of
 * calling when there is none.
 */
#include "game/characters/AnimationEventSender.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/IAttackTriggerController.h"

using engine::Log;

void AnimationEventSender::Start() { FindController(); }

// Walks upward from this object itself, so the nearest controller wins. Both fields are reset
// first, so a failed search leaves no old receiver behind.
void AnimationEventSender::FindController() {
    controller = nullptr;
    controllerComponent = nullptr;
    for (engine::Transform* t = GetTransform(); t; t = t->GetParent()) {
        for (const auto& c : t->GetSceneObject()->Components()) {
            if (auto* ctl = dynamic_cast<IAttackTriggerController*>(c.get())) {
                controller = ctl;
                controllerComponent = c.get();
                return;
            }
        }
    }
}

// The raw interface pointer cannot tell that its component was destroyed, so the Ref beside it is
// tested before the pointer is handed out.
IAttackTriggerController* AnimationEventSender::GetController() const {
    return controllerComponent ? controller : nullptr;
}

void AnimationEventSender::AttackTriggerOn() {
    if (auto* c = GetController()) c->AttackTriggerOn();
    else Log::Error("AnimationEventSender on \"{}\": no attack controller in its parents", GetSceneObject()->GetName());
}

void AnimationEventSender::AttackTriggerOff() {
    if (auto* c = GetController()) c->AttackTriggerOff();
    else Log::Error("AnimationEventSender on \"{}\": no attack controller in its parents", GetSceneObject()->GetName());
}

void AnimationEventSender::SendCustomEvent(const std::string& eventName) {
    if (auto* c = GetController()) c->CustomAnimationEvent(eventName);
    else Log::Error("AnimationEventSender on \"{}\": no attack controller in its parents", GetSceneObject()->GetName());
}
