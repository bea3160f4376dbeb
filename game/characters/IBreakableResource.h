#pragma once
// What the hero's and the companions' tools see of a breakable resource (a tree, a rock).
// The world's resources implement it, so characters never depend on the world layer: the
// reach trigger and the tool's hit box find it on a collider's object and call through it.
#include "game/characters/Equipment.h"

// NONE: refused or nothing left; PHASE: a phase cleared, one remains; BREAK: the last phase
// cleared by this hit; DAMAGE: health taken, no phase cleared.
enum class ResourceDamageResult { NONE = 0, PHASE = 1, BREAK = 2, DAMAGE = 3 };

class IBreakableResource {
public:
    virtual ~IBreakableResource() = default;

    // Tools may hit it and a phase is left.
    virtual bool CanBreak() const = 0;
    // No phase is left.
    virtual bool IsBreak() const = 0;
    // The tool kind that breaks it (AXE for trees, PICKAXE for rocks).
    virtual EquipmentType GetBreakEquipmentType() const = 0;
    // The lowest tool tier the current phase accepts (0: any); 0 when broken.
    virtual int GetRequireTier() const = 0;
    // One hit of a tool of the right type; the tier is checked here.
    virtual ResourceDamageResult Damage(int value, const Equipment* equipment) = 0;
};
