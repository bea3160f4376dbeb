#pragma once
// Test double: records each vibration with the frame and game time it was played at, so a
// test can check both which kinds played and how far apart.
#include <cstdint>
#include <vector>

#include "services/haptics/IHaptics.h"

namespace services {

class TestHaptics : public IHaptics {
public:
    struct Played {
        HapticType type;
        int64_t frame;  // engine frame count, 0 without a world
        double time;    // scaled game time, 0 without a world
    };

    void Play(HapticType type) override;

    const std::vector<Played>& Calls() const { return calls; }
    int Count(HapticType type) const;
    void Clear() { calls.clear(); }

private:
    std::vector<Played> calls;
};

}  // namespace services
