#pragma once
// AudioSource: plays a clip. Nothing is heard; the source keeps its play state and clock. The
// clock runs on unscaled time at the pitch's rate (a paused game still plays its sounds, as a
// device would), and a source that does not loop stops at the clip's end. A source stops when
// its object leaves the active hierarchy; play-on-awake starts it again when it comes back.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.f;  // 0: not positional

    void SetClip(AudioClip* c) { clip = Ref<AudioClip>(c); }
    AudioClip* GetClip() const { return clip.Get(); }
    void SetOutput(AudioMixerGroup* g) { outputAudioMixerGroup = Ref<AudioMixerGroup>(g); }

    // From the start of the clip. Logs nothing and plays nothing without a clip or while the
    // source is not active and enabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever is playing, without changing `clip`.
    void PlayOneShot(AudioClip* c, float volumeScale = 1.f);
    bool IsPlaying() const { return playing; }
    int OneShotsPlaying() const { return int(oneShots.size()); }
    // Seconds into the clip.
    float GetTime() const { return time; }
    void SetTime(float t);
    // What would reach the speaker: volume x listener volume x the group's volume (0 when muted).
    float EffectiveVolume() const;
    int PlayCount() const { return plays; }

    void Update() override;

    template <class Archive> void Fields(Archive& a) {
        a("clip", clip)("outputAudioMixerGroup", outputAudioMixerGroup)("volume", volume)("pitch", pitch)("loop", loop)
         ("mute", mute)("playOnAwake", playOnAwake)("spatialBlend", spatialBlend);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        float left;
    };
    bool playing = false;
    bool paused = false;
    float time = 0;
    int plays = 0;
    std::vector<OneShot> oneShots;
};

}  // namespace engine
