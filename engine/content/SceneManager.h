#pragma once
// SceneManager: loads scenes (content/Scenes/<name>.scene.json: {"roots": [objects]}) by name.
// A load destroys every object not marked to survive scene loads, builds the new scene
// whole, tells the systems (OnSceneBuilt) before any of it wakes, wakes it in hierarchy
// order, then calls sceneLoaded: after the new objects' Awake and OnEnable, before their
// Start. The first scene a world loads also runs the load hooks: AfterAssembliesLoaded and
// BeforeFirstScene before it is built, AfterFirstSceneLoaded after sceneLoaded.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ObjectTree.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace engine {

// A background scene load. Its progress stops at 0.9 while allowSceneActivation is false;
// once allowed, the scene activates at a frame's end and isDone turns true.
class AsyncOperation {
public:
    float progress = 0.f;
    bool isDone = false;
    bool allowSceneActivation = true;
    // False when the scene could not be built after all.
    bool succeeded = true;
    const std::string& SceneName() const { return sceneName; }

private:
    friend class SceneManager;
    std::string sceneName;
    std::unique_ptr<ObjectTree> tree;
    std::string file;
};

class SceneManager : public WorldSystem {
public:
    explicit SceneManager(World& w) : WorldSystem(w) {}
    // The scene manager of the current world.
    static SceneManager& Get() { return World::Current().GetSystem<SceneManager>(); }

    // Loads at once; false (one error) when the scene is missing or cannot be read, and then
    // the current scene stays. The old scene's objects are freed inside this call, the
    // caller's own object among them unless it survives scene loads: return straight after.
    bool LoadScene(std::string_view name);
    // Starts a background load; nullptr (one error) when the scene is missing or cannot be read.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    Scene& GetActiveScene() { return world.GetActiveScene(); }
    const std::string& GetActiveSceneName() { return world.GetActiveScene().name; }
    // Scenes loaded by this manager since the world began.
    int LoadedCount() const { return loads; }

    static std::string SceneFile(std::string_view name) { return "Scenes/" + std::string(name) + ".scene.json"; }

    // Called with the new scene after its objects' Awake and OnEnable.
    Event<Scene&> sceneLoaded;

    void OnFrameEnd() override;

    // Reads and checks the scene `name` without building it (`file` gets its file); none after
    // an error, which was reported.
    std::unique_ptr<ObjectTree> ReadScene(std::string_view name, std::string* file);

private:
    bool Activate(const std::string& name, const std::string& file, const ObjectTree& tree);

    std::vector<std::shared_ptr<AsyncOperation>> pending;
    int loads = 0;
};

}  // namespace engine
