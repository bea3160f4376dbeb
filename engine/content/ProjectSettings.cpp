/*
 * Loads the project settings on the first Get and keeps them for later calls, with built-in values
 * standing in when there are none. The load state and the handle are shared by the whole process.
 * A successful load also replaces unusable values and installs the layer names; Reset clears the
 * state, so the next Get loads again.
 */
#include "engine/content/ProjectSettings.h"

#include <algorithm>
#include <charconv>

#include "engine/content/Resources.h"
#include "engine/core/World.h"

namespace engine {

namespace {
enum class State { NotLoaded, Loading, Loaded };
State state = State::NotLoaded;
Ref<ProjectSettings> current;
bool layersApplied = false;

ProjectSettings& Defaults() {
    static ProjectSettings defaults;
    return defaults;
}

// What the field types let through but the engine cannot use: one error each, and the
// built-in value in its place.
void CheckValues(ProjectSettings& s) {
    const std::string file = Resources::DisplayName(std::string(ProjectSettings::kPath) + ".json");
    const ProjectSettings& d = Defaults();
    // Written as a negated comparison so that NaN is caught too: NaN > 0 is false, as it is for 0
    // and negative steps.
    if (!(s.fixedDeltaTime > 0)) {
        Log::Error("{}: /fixedDeltaTime: the fixed step must be more than 0 seconds; {} is used", file, d.fixedDeltaTime);
        s.fixedDeltaTime = d.fixedDeltaTime;
    }
    if (s.screenWidth <= 0 || s.screenHeight <= 0) {
        Log::Error("{}: /{}: a screen size is more than 0 pixels; {}x{} is used", file,
                   s.screenWidth <= 0 ? "screenWidth" : "screenHeight", d.screenWidth, d.screenHeight);
        // Both sizes are replaced even if one is fine, so a width of 0 with a height of 720 gives
        // the built-in pair and not a mix of the two.
        s.screenWidth = d.screenWidth;
        s.screenHeight = d.screenHeight;
    }
    if (s.firstScene.empty()) Log::Error("{}: /firstScene: the project names no first scene to load", file);
}
}  // namespace

const ProjectSettings& ProjectSettings::Get() {
    if (state == State::Loaded) {
        // The handle is null when there was no file, the load gave nothing or the asset has gone.
        // The file is not tried again until Reset.
        if (ProjectSettings* s = current.Get()) return *s;
        return Defaults();
    }
    if (state == State::Loading) return Defaults();  // the settings file itself is being read
    // Set before the load, so a nested Get returns the built-in values instead of starting a
    // second load without end.
    state = State::Loading;
    ProjectSettings* s = nullptr;
    if (Resources::FileExists(std::string(kPath) + ".json")) {
        s = Resources::Load<ProjectSettings>(kPath);
    } else {
        Log::Warning("{}: no project settings; using the built-in ones",
                     Resources::DisplayName(std::string(kPath) + ".json"));
    }
    current = s;
    state = State::Loaded;
    if (!s) return Defaults();  // layer names set by code stay as they are
    CheckValues(*s);
    s->ApplyLayers();
    return *s;
}

void ProjectSettings::Reset() {
    state = State::NotLoaded;
    current.Reset();
    // Names are put back only if ApplyLayers installed some; names set by other code are left
    // alone.
    if (layersApplied) LayerMask::ResetLayerNames();
    layersApplied = false;
}

// Starts from the built-in names, so layers that the settings do not list keep theirs. A bad key
// is reported and skipped, and the others still apply.
void ProjectSettings::ApplyLayers() const {
    std::array<std::string, LayerMask::kLayerCount> names = LayerMask::BuiltInLayerNames();
    for (auto& [key, name] : layers) {
        int n = -1;
        auto r = std::from_chars(key.data(), key.data() + key.size(), n);
        // The whole key must be a number in range: "8" passes, "8x" is refused because reading
        // stops at the x, and "32" is too high.
        if (r.ec != std::errc() || r.ptr != key.data() + key.size() || n < 0 || n >= LayerMask::kLayerCount) {
            Log::Error("{}: /layers/{}: a layer is a number from 0 to 31",
                       Resources::DisplayName(std::string(kPath) + ".json"), key);
            continue;
        }
        names[n] = name;
    }
    LayerMask::SetLayerNames(names);
    layersApplied = true;
}

bool ProjectSettings::HasTag(const std::string& tag) const {
    return tag == "Untagged" || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void ProjectSettings::ApplyTo(World& world) const {
    // Settings that have not been through CheckValues can hold a step of 0 or less; the world then
    // keeps the step it has.
    if (fixedDeltaTime > 0) world.GetTime().fixedDeltaTime = fixedDeltaTime;
}

}  // namespace engine
