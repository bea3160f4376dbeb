#pragma once
// The crafting bench's floating panel as the bench drives it: the queued count, the running
// unit's progress and the work effects. The panel screen implements it.
#include <vector>

#include "engine/core/Object.h"

class CraftScriptable;
class OptionalParticle;

class IFloatingCraftPanel {
public:
    virtual ~IFloatingCraftPanel() = default;
    virtual void Init(CraftScriptable* craftData) = 0;
    virtual void InitCraftingParticles(std::vector<engine::Ref<OptionalParticle>> particles) = 0;
    virtual void SetLeftCount(int n) = 0;
    virtual void SetProgressShow(bool value) = 0;
    virtual void SetQueueProgress(float value) = 0;
    virtual void StartCraftingParticle() = 0;
    virtual void StopCraftingParticle() = 0;
};
