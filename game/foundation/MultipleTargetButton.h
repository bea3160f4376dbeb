#pragma once
// A button that tints every TargetGraphic of itself and its children, not one target.
#include <vector>

#include "engine/ui/Button.h"
#include "game/foundation/TargetGraphic.h"

class MultipleTargetButton : public engine::Button {
public:
    void RefreshTargetGraphics();
    const std::vector<engine::Ref<TargetGraphic>>& ChildGraphics() const { return childGraphics; }

protected:
    void Awake() override;
    void DoStateTransition(engine::SelectionState state, bool instant) override;

private:
    std::vector<engine::Ref<TargetGraphic>> childGraphics;
    bool collected = false;
};
