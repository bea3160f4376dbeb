#pragma once
// Sets the header-bidding partner's interstitial skip offsets (HTML and video) to 5 s through
// the native bridge, at the earliest load hook, before the first scene. A failing bridge is
// logged and the start goes on.
namespace Lumbrook {

class SkipOffsetWorkaround {
public:
    static constexpr int INTERSTITIAL_SKIP_OFFSET = 5;  // seconds

    // Load hook as soon as the assemblies are loaded.
    static void SetOffset();
};

}  // namespace Lumbrook
