/*
 * Loads scenes in two stages: the file is first parsed and checked into an ObjectTree, leaving the
 * current scene alone, and then Activate replaces the world's scenes with that tree. LoadScene
 * runs both in one call. LoadSceneAsync also reads within the call, but queues the activation for
 * OnFrameEnd.
 */
#include "engine/content/SceneManager.h"

#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"

namespace engine {

std::unique_ptr<ObjectTree> SceneManager::ReadScene(std::string_view name, std::string* file) {
    RegisterContentTypes();
    ProjectSettings::Get();
    *file = SceneFile(name);
    ReadContext c = Resources::MakeContext(*file);
    bool missing = false;
    auto doc = Resources::ReadJson(*file, c, &missing);
    // Tested before doc because ReadJson reports nothing for an absent file, while a parse error
    // has already been reported.
    if (missing) {
        Log::Error("SceneManager: no scene named '{}' ({})", name, Resources::DisplayName(*file));
        return nullptr;
    }
    if (!doc) return nullptr;
    if (!doc->is_object() || !doc->contains("roots")) {
        c.Error("", "a scene is {\"roots\": [objects]}");
        return nullptr;
    }
    auto tree = std::make_unique<ObjectTree>();
    if (!tree->ParseRoots((*doc)["roots"], "/roots", c) || !tree->Check(c)) return nullptr;
    return tree;
}

bool SceneManager::LoadScene(std::string_view name) {
    std::string file;
    auto tree = ReadScene(name, &file);
    if (!tree) return false;
    return Activate(std::string(name), file, *tree);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    op->tree = ReadScene(name, &op->file);
    if (!op->tree) return nullptr;
    pending.push_back(op);
    return op;
}

void SceneManager::OnFrameEnd() {
    // One load at a time, in the order asked; the reading counts as done by the first frame
    // end after the call.
    while (!pending.empty()) {
        std::shared_ptr<AsyncOperation> op = pending.front();
        if (op->progress < 0.9f) {
            op->progress = 0.9f;
        }
        // A held load at the front also holds back those queued behind it.
        if (!op->allowSceneActivation) return;
        // Removed before activation, whose callbacks may queue another load; the loop then takes
        // that one in the same frame end.
        pending.erase(pending.begin());
        op->succeeded = Activate(op->sceneName, op->file, *op->tree);
        op->tree.reset();
        op->progress = 1.f;
        op->isDone = true;
    }
}

bool SceneManager::Activate(const std::string& name, const std::string& file, const ObjectTree& tree) {
    const bool first = loads == 0;
    if (first) {
        LoadHooks::Run(LoadHook::AfterAssembliesLoaded);
        LoadHooks::Run(LoadHook::BeforeFirstScene);
    }
    world.UnloadAllScenes();
    Scene& scene = world.CreateScene(name, Resources::DisplayName(file));
    world.SetActiveScene(scene);
    // Kept in place of the reference: the scene is looked up again after steps that may have
    // removed it.
    const int handle = scene.handle;
    ReadContext c = Resources::MakeContext(file);
    std::vector<SceneObject*> roots = tree.Build(world, nullptr, handle, c);
    ++loads;
    world.GetTime().levelLoadTime = world.GetTime().time;
    Scene* s = world.GetScene(handle);
    if (!s) return false;
    world.NotifySceneBuilt(*s);
    // Waking one root may destroy another, so each is fetched through a Ref and skipped when gone.
    std::vector<Ref<SceneObject>> handles(roots.begin(), roots.end());
    for (auto& r : handles)
        if (SceneObject* o = r.Get()) world.Wake(o);
    if (Scene* after = world.GetScene(handle)) sceneLoaded.Invoke(*after);
    if (first) LoadHooks::Run(LoadHook::AfterFirstSceneLoaded);
    // A scene that lists no roots succeeds; one that lists three and builds none fails.
    return !roots.empty() || tree.Roots().empty();
}

}  // namespace engine
