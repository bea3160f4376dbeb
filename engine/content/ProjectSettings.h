#pragma once
// The project's settings, content/Settings/Project.json: layers and their names, tags, the
// first scene, the application's version and identifier, the fixed step and the screen size.
#include <map>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/reflect/FieldTypes.h"

namespace engine {

class World;

class ProjectSettings : public Asset {
public:
    static constexpr const char* kPath = "Settings/Project";

    std::string productName;
    std::string applicationIdentifier;
    std::string applicationVersion;
    std::string firstScene;
    // Scenes the game may load, by name (the first scene among them).
    std::vector<std::string> scenes;
    float fixedDeltaTime = 0.02f;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Layer number (as text, "8") to name; layers not listed keep their built-in names.
    std::map<std::string, std::string> layers;
    std::vector<std::string> tags;
    // The language of the string tables (content/Localization/<language>/).
    std::string language = "en";

    template <class A>
    void Fields(A& a) {
        a("productName", productName)("applicationIdentifier", applicationIdentifier)(
            "applicationVersion", applicationVersion)("firstScene", firstScene)("scenes", scenes)(
            "fixedDeltaTime", fixedDeltaTime)("screenWidth", screenWidth)("screenHeight", screenHeight)(
            "layers", layers)("tags", tags)("language", language);
    }

    // The settings of the current resource root, loaded once; built-in defaults (and one
    // warning) when the root has none.
    static const ProjectSettings& Get();
    // Forgets the loaded settings (Resources::UnloadAll and SetRoot call it); the layer
    // table goes back to its built-in state if these settings had filled it.
    static void Reset();

    // Names the layers of the process-wide table (engine::LayerMask, which physics reads too):
    // the built-in names with this file's on top. Get() does this when it loads the settings.
    void ApplyLayers() const;
    bool HasTag(const std::string& tag) const;
    // Applies what the world takes from the settings (the fixed step).
    void ApplyTo(World& world) const;
};

}  // namespace engine
