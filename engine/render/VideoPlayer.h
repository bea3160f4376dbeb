#pragma once
// VideoPlayer: plays a video clip (the opening film, ad stand-ins). No frames are decoded; the
// player keeps its clock on unscaled time and reports the clip's end.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/content/Asset.h"
#include "engine/core/Object.h"

namespace engine {

class VideoClip : public Asset {
public:
    float length = 0;  // seconds
    template <class Archive> void Fields(Archive& a) { a("length", length); }
};

class VideoPlayer : public Behaviour {
public:
    Ref<VideoClip> clip;
    std::string url;
    bool isLooping = false;
    bool playOnAwake = true;
    float playbackSpeed = 1.f;
    // Runs when a clip reaches its end (each lap when looping).
    Event<VideoPlayer*> loopPointReached;

    void SetClip(VideoClip* c) { clip = Ref<VideoClip>(c); }
    void Play();
    void Stop();
    void Pause();
    bool IsPlaying() const { return playing; }
    bool IsPaused() const { return paused; }
    float GetTime() const { return time; }
    float Length() const { return clip ? clip->length : 0.f; }

    void Update() override;

    template <class Archive> void Fields(Archive& a) {
        a("clip", clip)("url", url)("isLooping", isLooping)("playOnAwake", playOnAwake)("playbackSpeed", playbackSpeed);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing = false;
    bool paused = false;
    float time = 0;
};

}  // namespace engine
