#include "game/foundation/SoundManager.h"

#include "engine/render/Camera.h"
#include "game/foundation/PlayerOptions.h"
#include "game/foundation/TaskUtil.h"

using namespace engine;

void SoundManager::Awake() {
    // One manager for the process, as with the pool: a later scene's manager adds the sounds
    // the first one lacks and goes, rather than keeping 20 more sources with every load.
    if (SoundManager* first = kept.Get(); first && first != this && !first->IsDestroying()) {
        for (const SoundData& d : soundDatas) first->soundDic.try_emplace(d.Alias, d);
        GetWorld().Destroy(this);
        return;
    }
    kept = Ref<SoundManager>(this);
    for (const SoundData& d : soundDatas) soundDic[d.Alias] = d;  // a later alias replaces
    for (int i = 0; i < kPoolSize; ++i) {
        AudioSource* s = MakeSource("SFX", GetTransform(), false);
        s->GetSceneObject()->SetActive(false);
        sfxPool.emplace_back(s);
    }
    GetWorld().DontDestroyOnLoad(GetSceneObject());
}

AudioSource* SoundManager::MakeSource(const char* name, Transform* parent, bool loop) {
    SceneObject* o = GetWorld().CreateObject(name, parent);
    o->GetTransform()->SetLocalPosition(Vector3(0.f));
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->loop = loop;
    s->SetOutput(audioMixer.Get());
    return s;
}

AudioSource* SoundManager::GetSFXPool() {
    while (!sfxPool.empty()) {
        AudioSource* s = sfxPool.front().Get();
        sfxPool.pop_front();
        if (s && !s->IsDestroying()) return s;  // sources under an old scene's camera are gone
    }
    Camera* cam = Camera::Main();
    AudioSource* s = MakeSource("SFX", cam ? cam->GetTransform() : nullptr, false);
    s->GetSceneObject()->SetActive(false);
    return s;
}

void SoundManager::PlaySFX(const std::string& key, float volume, float pitch) {
    if (!PlayerOptions::Sounds()) return;
    auto it = soundDic.find(key);
    if (it == soundDic.end()) return;
    AudioClip* clip = it->second.Clip.Get();
    AudioSource* s = GetSFXPool();
    s->GetSceneObject()->SetActive(true);
    s->volume = volume;
    s->SetClip(clip);
    s->pitch = pitch;
    s->Play();
    Ref<AudioSource> ref(s);
    TaskUtil::TaskDelay(this, clip ? clip->length : 0.f, [this, ref] {
        AudioSource* src = ref.Get();
        if (!src) return;
        src->GetSceneObject()->SetActive(false);
        sfxPool.push_back(ref);
    });
}

void SoundManager::PlayBGM(const std::string& key, float volume) {
    if (!bgmSource) {
        Camera* cam = Camera::Main();
        bgmSource = Ref<AudioSource>(MakeSource("BGM", cam ? cam->GetTransform() : nullptr, true));
    }
    auto it = soundDic.find(key);
    if (it == soundDic.end()) return;
    AudioSource* s = bgmSource.Get();
    s->SetClip(it->second.Clip.Get());
    s->volume = volume;
    s->Play();
}

void SoundManager::SetBGMVolume(float volume) {
    if (AudioSource* s = bgmSource.Get()) {
        s->volume = volume;
    } else {
        Log::Error("SoundManager.SetBGMVolume: no music is playing");
    }
}

void SoundManager::StopBGM() {
    if (AudioSource* s = bgmSource.Get()) {
        s->Stop();
    } else {
        Log::Error("SoundManager.StopBGM: no music is playing");
    }
}

void SoundBGM::Start() {
    if (SoundManager* m = SoundManager::Instance()) {
        m->PlayBGM(alias, volume);
    } else {
        Log::Error("SoundBGM: no sound manager in the scene for '{}'", alias);
    }
}
