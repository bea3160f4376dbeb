/*
 * Holds the current haptics object and two implementations whose Play records the type and writes
 * a debug line. Haptics returns that object, making an EmbeddedHaptics when none is set;
 * UseHaptics replaces it.
 */
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/haptics/IHaptics.h"
#include "services/haptics/TestHaptics.h"

namespace services {

namespace {

std::shared_ptr<IHaptics>& Current() {
    static std::shared_ptr<IHaptics> current;
    return current;
}

}  // namespace

std::string HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::SUCCESS: return "SUCCESS";
        case HapticType::LIGHT_IMPACT: return "LIGHT_IMPACT";
        case HapticType::MEDIUM_IMPACT: return "MEDIUM_IMPACT";
    }
    // Reached only by a value outside the enum, which is shown as its number.
    return std::to_string(static_cast<int>(type));
}

void EmbeddedHaptics::Play(HapticType type) {
    played.push_back(type);
    engine::Log::Debug("Haptics: play {} ({})", HapticTypeName(type), static_cast<int>(type));
}

void TestHaptics::Play(HapticType type) {
    Played p{type, 0, 0};
    // A play without a current World is still recorded, with frame and time 0.
    if (engine::World::HasCurrent()) {
        const engine::TimeState& t = engine::World::Current().GetTime();
        p.frame = t.frameCount;
        p.time = t.time;
    }
    calls.push_back(p);
    engine::Log::Debug("Haptics: play {} ({})", HapticTypeName(type), static_cast<int>(type));
}

int TestHaptics::Count(HapticType type) const {
    int n = 0;
    for (const Played& p : calls) n += p.type == type;
    return n;
}

IHaptics& Haptics() {
    // Also applies after UseHaptics(nullptr): the next call then makes a fresh object.
    if (!Current()) Current() = std::make_shared<EmbeddedHaptics>();
    return *Current();
}

// The old object dies here unless someone else shares it, so do not keep a reference from
// Haptics() across this call.
void UseHaptics(std::shared_ptr<IHaptics> haptics) { Current() = std::move(haptics); }

}  // namespace services
