#pragma once
// The device screen in pixels. There is no window here: the project settings (or a test) set
// the size, and cameras project onto it. Portrait phone by default.
namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetResolution(int width, int height);
    // Back to the default 1080 x 1920.
    static void Reset();
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
};

}  // namespace engine
