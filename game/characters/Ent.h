#pragma once
// The boss: an enemy that picks one of four attacks. In reach of a visible target it swings
// low, slams the ground or stamps, a third of the time each; at range, when ready, it throws
// a shard rock at the spot where the target stands. The slam, the stamp and the rock strike an
// area after a red charging circle (Draw2DMesh) warned of it; the blasts hit every hero and
// companion inside once. Its animation events reach the attacks by name through
// CustomAnimationEvent.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumNames.h"
#include "game/characters/Enemy.h"

class Ent : public Enemy {
public:
    enum class AttackPattern { None = 0, LowAttack = 1, GroundSlam = 2, ShardRock = 3, FootStamp = 4 };

    static constexpr float BEACON_REACHED = 1.f;
    static constexpr float GROUND_SLAM_CHARGE_TIME = 1.5f;
    static constexpr float SHORT_EFFECT_LIFE = 3.5f;
    static constexpr float SHARD_EFFECT_LIFE = 6.f;

    AttackPattern currentAttackPattern = AttackPattern::None;
    engine::Ref<engine::Transform> groundSlam_explodePoint;
    float groundSlam_explodeRadius = 3.f;
    float groundSlam_explodeDamagePercent = 1.f;
    engine::Ref<engine::Transform> groundSlam_Circle;
    std::string groundSlam_ParticlePath;
    float shardRockRadius = 2.f;
    float shardRockRadius_DamagePercent = 1.f;
    engine::Vector2 shardRockRange{4.f, 10.f};  // x exclusive minimum, y exclusive maximum
    float shardRockDelay = 1.5f;
    float shardRockCoolTime = 10.f;
    bool shardRockReady = true;
    std::string shardRockParticlePath;
    engine::Vector3 shardRockPoint{0.f};
    engine::Ref<engine::Transform> footStamp_explodePoint;
    float footStamp_explodeRadius = 2.f;
    float footStamp_explodeDamagePercent = 1.f;
    float footStampDelay = 1.f;
    std::string footStampParticlePath;

    template <class A>
    void Fields(A& a) {
        NPC::Fields(a);
        a("groundSlam_explodePoint", groundSlam_explodePoint)("groundSlam_explodeRadius", groundSlam_explodeRadius)(
            "groundSlam_explodeDamagePercent", groundSlam_explodeDamagePercent)("groundSlam_Circle", groundSlam_Circle)(
            "groundSlam_ParticlePath", groundSlam_ParticlePath)("shardRockRadius", shardRockRadius)(
            "shardRockRadius_DamagePercent", shardRockRadius_DamagePercent)("shardRockRange", shardRockRange)(
            "shardRockDelay", shardRockDelay)("shardRockCoolTime", shardRockCoolTime)("shardRockReady", shardRockReady)(
            "shardRockParticlePath", shardRockParticlePath)("footStamp_explodePoint", footStamp_explodePoint)(
            "footStamp_explodeRadius", footStamp_explodeRadius)("footStamp_explodeDamagePercent",
                                                                footStamp_explodeDamagePercent)(
            "footStampDelay", footStampDelay)("footStampParticlePath", footStampParticlePath);
    }

    void StateMachine() override;
    void AI_Action() override;
    // Starts the chosen pattern unless a swing is on; the pattern is used up either way.
    void AttackPatternStateMachine();
    // Only the swing sound: the hands' colliders come on through R_ColliderOn/L_ColliderOn.
    void AttackTriggerOn() override;
    // The operation named `eventString` on the boss's own object; an unknown name does nothing.
    void CustomAnimationEvent(const std::string& eventString) override;
    // Both hands' detectors forget this swing's targets.
    void AttackEnd() override;

    // ---- the animation events' operations ----
    void GroundSlam();
    // At the target's spot now; without a target (sent home, the hero dead) there is no blast,
    // and the rock is ready again after its cool time all the same.
    void ShardRock();
    void FootStamp();
    void R_ColliderOn();
    void L_ColliderOn();

    // percent x stat.Damage, halves to even.
    int BlastDamage(float percent) const;

private:
    float DistanceToBeacon() const;
    // The point's position; the boss's own, with one error, when the content left it out.
    engine::Vector3 PointOf(const engine::Ref<engine::Transform>& point, const char* field) const;
    void ColliderOn(size_t index, const char* event);
    void Blast(const std::string& particlePath, const engine::Vector3& at, float radius, float percent,
               float effectLife);
    void RearmShardRock();
};

template <>
struct engine::EnumNames<Ent::AttackPattern> {
    using T = Ent::AttackPattern;
    static constexpr std::pair<T, std::string_view> table[] = {{T::None, "None"},
                                                               {T::LowAttack, "LowAttack"},
                                                               {T::GroundSlam, "GroundSlam"},
                                                               {T::ShardRock, "ShardRock"},
                                                               {T::FootStamp, "FootStamp"}};
};
