// The content loader on one file: an asset, a template or a scene (told apart by the keys
// their formats start with), read, checked and, for a scene, built and torn down. Every
// shipped content type is registered, and the shipped content sits beside the file so that
// {"asset": path} values find what they name. Bad content must give errors, never a crash,
// an exception out of the loader or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/content/ObjectTree.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "game/characters/CharacterTypes.h"
#include "game/foundation/FoundationTypes.h"
#include "game/save/SaveTypes.h"
#include "game/sdk/SdkTypes.h"
#include "game/ui/UiGameTypes.h"
#include "game/world/WorldTypes.h"

namespace {

namespace fs = std::filesystem;

fs::path root;
engine::World* world = nullptr;

// The shipped content's folders, linked into the scratch root; Scenes/ and Fuzz/ are the
// target's own.
void Setup() {
    fuzz::QuietLogs();
    root = fuzz::ScratchFolder("content");
    const fs::path shipped = fs::path(ISLANDS_SOURCE_DIR) / "content";
    for (const auto& e : fs::directory_iterator(shipped)) {
        if (e.path().filename() == "Scenes") continue;
        fs::create_symlink(e.path(), root / e.path().filename());
    }
    fs::create_directories(root / "Scenes");
    fs::create_directories(root / "Fuzz");
    RegisterFoundationTypes();
    RegisterUiGameTypes();
    RegisterSdkTypes();
    RegisterCharacterTypes();
    RegisterWorldTypes();
    RegisterSaveTypes();
    world = new engine::World();
    engine::Resources::SetRoot(root.string());
}

void WriteFile(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!world) Setup();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Resources::UnloadAll();
    if (text.find("\"roots\"") != std::string_view::npos) {
        WriteFile(root / "Scenes" / "Fuzz.scene.json", text);
        std::string file;
        std::unique_ptr<engine::ObjectTree> tree = world->GetSystem<engine::SceneManager>().ReadScene("Fuzz", &file);
        if (tree) {
            engine::ReadContext c = engine::Resources::MakeContext(file);
            for (engine::SceneObject* o : tree->Build(*world, nullptr, 0, c)) world->DestroyImmediate(o);
        }
    } else if (text.find("\"root\"") != std::string_view::npos) {
        WriteFile(root / "Fuzz" / "F.prefab.json", text);
        engine::Resources::Load<engine::Template>("Fuzz/F");
    } else {
        WriteFile(root / "Fuzz" / "F.json", text);
        engine::Resources::Load("Fuzz/F");
    }
    return 0;
}
