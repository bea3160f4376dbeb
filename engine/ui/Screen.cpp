/*
 * Keeps one screen size and dpi for the whole program in file-level variables behind static
 * methods; a non-positive size is logged and dropped whole, a non-positive dpi is dropped
 * silently.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
int width = 1080;
int height = 1920;
float dpi = 160.f;
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
float Screen::Dpi() { return dpi; }

void Screen::SetResolution(int w, int h) {
    if (w <= 0 || h <= 0) {
        Log::Error("Screen.SetResolution: {} x {} is not a screen size", w, h);
        return;
    }
    width = w;
    height = h;
}

void Screen::SetDpi(float d) {
    if (d > 0) dpi = d;
}

}  // namespace engine
