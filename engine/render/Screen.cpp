/*
 * Keeps one process-wide screen size, starting at the defaults; SetResolution replaces width and
 * height together, and Reset restores both.
 */
#include "engine/render/Screen.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::Width() { return screenWidth; }
int Screen::Height() { return screenHeight; }

void Screen::SetResolution(int width, int height) {
    // One bad side rejects the pair: 0 x 720 leaves the old size intact.
    if (width <= 0 || height <= 0) {
        Log::Error("Screen: resolution {}x{} is not a size; kept {}x{}", width, height, screenWidth, screenHeight);
        return;
    }
    screenWidth = width;
    screenHeight = height;
}

void Screen::Reset() {
    screenWidth = kDefaultWidth;
    screenHeight = kDefaultHeight;
}

}  // namespace engine
