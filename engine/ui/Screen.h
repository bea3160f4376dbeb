#pragma once
// The size of the screen the game draws to, in pixels. Nothing reads a device: the runner
// sets it from the project settings and tests set what they need. Defaults to a portrait
// phone (1080 x 1920). Canvases pick a change up at the next frame.
namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
