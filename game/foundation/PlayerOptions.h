#pragma once
// What sound and haptics read of the player's options, on every call. The option record
// installs its reader when it registers; until then both are on.
#include <functional>

class PlayerOptions {
public:
    static bool Sounds() { return sounds ? sounds() : true; }
    static bool Haptics() { return haptics ? haptics() : true; }
    static void SetReaders(std::function<bool()> soundsReader, std::function<bool()> hapticsReader) {
        sounds = std::move(soundsReader);
        haptics = std::move(hapticsReader);
    }

private:
    static inline std::function<bool()> sounds;
    static inline std::function<bool()> haptics;
};
