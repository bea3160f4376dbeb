/*
 * Plays one video picked by weight from a shared list and opens the playing entry's store page on
 * a tap. Awake cleans and sorts the list, then raises usable; until then ShuffleVideo does
 * nothing. Enabling and regaining focus both lead to ShuffleVideo, which stores its pick in
 * _mediaIndex, the index LinkToStore reads later.
 */
#include "game/sdk/CPButton.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/sdk/OstranaLogger.h"

using namespace engine;

namespace Lumbrook {

void CPButton::RemoveUnusable(std::vector<VideoAndUrl>& list, std::string_view appId) {
    // Walks backwards so that erase shifts only entries already checked: dropping index 1 of 3
    // moves old index 2 down, and the loop goes on at 0.
    for (size_t i = list.size(); i-- > 0;) {
        const VideoAndUrl& e = list[i];
        // Without the empty test, an unknown app id would match entries that have no bundle id.
        if (!appId.empty() && e.bundleID() == appId) {
            OstranaLogger::Warn("Removing " + e.name + " because it is targeting this game");
        } else if (e.androidUrl.empty() || !e.videoClip) {
            OstranaLogger::Warn("Removing " + e.name + " because it does not contain store url or video");
        } else if (!std::isfinite(e.weight) || e.weight < 0) {
            // A weight like this would make the pick or the sort meaningless.
            OstranaLogger::Warn("Removing " + e.name + " because its weight is not a number or negative");
        } else {
            continue;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CPButton::SortByWeight(std::vector<VideoAndUrl>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const VideoAndUrl& a, const VideoAndUrl& b) { return a.weight > b.weight; });
}

int CPButton::PickIndex(const std::vector<VideoAndUrl>& list, float r, int previous) {
    // With weights 5, 3, 2 and r = 6, the first step leaves r = 1, which is below 3, so index 1 is
    // picked. A weight of 0 is never picked here, because r does not go below 0.
    for (size_t i = 0; i < list.size(); ++i) {
        if (r < list[i].weight) return static_cast<int>(i);
        r -= list[i].weight;
    }
    return previous;
}

void CPButton::Awake() {
    if (!_videoList) _videoList = Ref<CPVideoList>(Resources::Load<CPVideoList>(CPVideoList::kResourceName));
    if (!_vp) _vp = Ref<VideoPlayer>(GetSceneObject()->GetComponent<VideoPlayer>());
    CPVideoList* videos = _videoList.Get();
    if (videos) {
        RemoveUnusable(videos->list, Application::GetIdentifier());
        SortByWeight(videos->list);
    }
    if (!videos || videos->list.empty() || !_vp) {
        OstranaLogger::Error("No CP video and url found!");
        GetWorld().Destroy(GetSceneObject());
        return;
    }
    // Stays false on the path above, so an enable or focus event on a button being destroyed
    // starts no video.
    usable = true;
    if (auto* button = GetSceneObject()->GetComponentInChildren<Button>(true)) {
        button->onClick.AddListener([self = Ref<CPButton>(this)] {
            if (CPButton* b = self.Get()) b->LinkToStore();
        });
    } else {
        OstranaLogger::Error("CPButton on " + GetSceneObject()->GetName() + " has no button to tap");
    }
}

void CPButton::OnEnable() { ShuffleVideo(); }

void CPButton::OnDisable() { StopPlayback(); }

void CPButton::OnApplicationFocus(bool focused) {
    if (focused) {
        ShuffleVideo();
    } else {
        StopPlayback();
    }
}

void CPButton::ShuffleVideo() {
    CPVideoList* videos = _videoList.Get();
    VideoPlayer* vp = _vp.Get();
    if (!usable || !videos || videos->list.empty() || !vp) return;
    float total = 0;
    for (const auto& e : videos->list) total += e.weight;
    const float r = Random::Range(0.f, total);
    _mediaIndex = PickIndex(videos->list, r, _mediaIndex);
    // The kept index can be out of range: it is a serialized field, and another button may have
    // shortened the shared list.
    if (_mediaIndex < 0 || _mediaIndex >= videos->count()) _mediaIndex = 0;
    vp->SetClip((*videos)[_mediaIndex].videoClip.Get());
    vp->Play();
}

void CPButton::StopPlayback() {
    if (VideoPlayer* vp = _vp.Get()) vp->Stop();
}

void CPButton::LinkToStore() {
    CPVideoList* videos = _videoList.Get();
    if (!videos || _mediaIndex < 0 || _mediaIndex >= videos->count()) return;
    Application::OpenURL((*videos)[_mediaIndex].androidUrl);
}

}  // namespace Lumbrook
