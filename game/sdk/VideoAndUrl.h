#pragma once
// One cross-promoted app: its looping video, its pick weight and its store pages.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/render/VideoPlayer.h"

namespace Lumbrook {

struct VideoAndUrl {
    std::string name;
    engine::Ref<engine::VideoClip> videoClip;
    float weight = 1.0f;
    std::string iosUrl;
    std::string androidUrl;  // the store page on this platform

    const std::string& url() const { return androidUrl; }
    // The app id after the first "?id=", cut at a following "&" or "#"; empty without "?id=".
    std::string bundleID() const;

    template <class Archive> void Fields(Archive& a) {
        a("name", name)("videoClip", videoClip)("weight", weight)("iosUrl", iosUrl)("androidUrl", androidUrl);
    }
};

}  // namespace Lumbrook
