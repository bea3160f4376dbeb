#pragma once
// The phone's vibration motor. The game plays three kinds; the others the plugin knows are
// accepted by value and named by number in the log. Main thread only.
#include <memory>
#include <string>
#include <vector>

namespace services {

enum class HapticType { SUCCESS = 1, LIGHT_IMPACT = 4, MEDIUM_IMPACT = 5 };

// "SUCCESS", "LIGHT_IMPACT", "MEDIUM_IMPACT", or the number for any other value.
std::string HapticTypeName(HapticType type);

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Play(HapticType type) = 0;
};

// What `scripts/run` uses: there is no motor, so each vibration is recorded and logged at
// debug level.
class EmbeddedHaptics : public IHaptics {
public:
    void Play(HapticType type) override;
    const std::vector<HapticType>& Played() const { return played; }

private:
    std::vector<HapticType> played;
};

// The service the game calls: the embedded one until UseHaptics replaces it (null puts it back).
IHaptics& Haptics();
void UseHaptics(std::shared_ptr<IHaptics> haptics);

}  // namespace services
