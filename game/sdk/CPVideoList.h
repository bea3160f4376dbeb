#pragma once
// The cross-promoted apps, loaded by the resource name "VideoList". Buttons clean and sort
// this shared list in place, so what one button removed stays removed for the process.
#include <vector>

#include "engine/content/Asset.h"
#include "game/sdk/VideoAndUrl.h"

namespace Lumbrook {

class CPVideoList : public engine::Asset {
public:
    static constexpr const char* kResourceName = "VideoList";

    std::vector<VideoAndUrl> list;

    int count() const { return static_cast<int>(list.size()); }
    VideoAndUrl& operator[](int index) { return list[static_cast<size_t>(index)]; }
    const VideoAndUrl& operator[](int index) const { return list[static_cast<size_t>(index)]; }

    template <class Archive> void Fields(Archive& a) { a("list", list); }
};

}  // namespace Lumbrook
