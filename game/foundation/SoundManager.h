#pragma once
// Short effects on a pool of reusable sources and the looping music, both only while the
// sounds option is on (the music is muted through the listener volume instead). Placed in a
// scene and kept across scene loads; the first one made is the only one.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "game/foundation/Singleton.h"

class SoundManager : public SingletonInstance<SoundManager> {
public:
    struct SoundData {
        engine::Ref<engine::AudioClip> Clip;
        std::string Alias;
        std::string GUID;
        template <class A>
        void Fields(A& a) {
            a("Clip", Clip)("Alias", Alias)("GUID", GUID);
        }
    };

    std::vector<SoundData> soundDatas;
    engine::Ref<engine::AudioMixerGroup> audioMixer;

    template <class A>
    void Fields(A& a) {
        a("soundDatas", soundDatas)("audioMixer", audioMixer);
    }

    static constexpr int kPoolSize = 20;

    void Awake() override;
    void PlaySFX(const std::string& key, float volume = 0.5f, float pitch = 1.f);
    void PlayBGM(const std::string& key, float volume = 1.f);
    void SetBGMVolume(float volume);
    void StopBGM();
    // The next idle effect source; a new one under the main camera when the pool is empty.
    engine::AudioSource* GetSFXPool();

    size_t IdleSources() const { return sfxPool.size(); }
    engine::AudioSource* GetBGMSource() const { return bgmSource.Get(); }

private:
    engine::AudioSource* MakeSource(const char* name, engine::Transform* parent, bool loop);

    std::map<std::string, SoundData> soundDic;
    // The manager that survives scene loads.
    static inline engine::Ref<SoundManager> kept;
    std::deque<engine::Ref<engine::AudioSource>> sfxPool;
    engine::Ref<engine::AudioSource> bgmSource;
};

// Starts its scene's music when first active.
class SoundBGM : public engine::Behaviour {
public:
    std::string alias;
    float volume = 1.f;
    template <class A>
    void Fields(A& a) {
        a("alias", alias)("volume", volume);
    }
    void Start() override;
};
