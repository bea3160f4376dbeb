#pragma once
// A cross-promotion button: loops the video of one of the makers' other apps, picked at
// random by weight each time it is enabled or the app regains focus, and opens that app's
// store page when tapped. Entries that target this game, lack a store page or a video, or
// carry a weight that is not a number or negative are dropped; heavier entries come first.
// Without a usable entry (or without a video player) the button destroys itself.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/VideoPlayer.h"
#include "game/sdk/CPVideoList.h"

namespace Lumbrook {

class CPButton : public engine::Behaviour {
public:
    engine::Ref<engine::VideoPlayer> _vp;
    engine::Ref<CPVideoList> _videoList;
    int _mediaIndex = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    // Opens the store page of the entry playing.
    void LinkToStore();
    void StopPlayback();

    // Drops, from the last entry to the first, the entries the button cannot use, each with
    // one warning naming it.
    static void RemoveUnusable(std::vector<VideoAndUrl>& list, std::string_view appId);
    // Heaviest first; equal weights keep their order.
    static void SortByWeight(std::vector<VideoAndUrl>& list);
    // The entry r (0..sum of weights) falls in, or `previous` when r is the very top.
    static int PickIndex(const std::vector<VideoAndUrl>& list, float r, int previous);

    template <class Archive> void Fields(Archive& a) { a("_vp", _vp)("_videoList", _videoList)("_mediaIndex", _mediaIndex); }

private:
    void ShuffleVideo();
    bool usable = false;
};

}  // namespace Lumbrook
