/*
 * Prepares the game's content for the screen tests and gives them ways to seed the inventory and
 * look into whatever screen is up. A test normally calls Fill first, then loads the game, opens a
 * screen and reads it through InScreen, CountUnder or Under. Fill writes to the save record
 * itself, and the readers start from the UIManager's current screen or from a layout parent, so
 * the tests hold no screen state here.
 */
#pragma once
// The shipped "Game" scene with its hero, records and canvas, the HUD's types registered, and
// helpers to fill the inventory and read the screens.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/characters/PlayerSkinScriptableObejct.h"
#include "game/foundation/ResourceManager.h"
#include "game/records/SaveInventoryData.h"
#include "game/ui/UIManager.h"
#include "game/ui/screens/EmptySlot.h"
#include "game/ui/screens/InventorySlot.h"
#include "game/ui/screens/SkinSlot.h"
#include "game/ui/screens/UiScreenTypes.h"
#include "tests/game/characters/CharactersFixture.h"

namespace screens_test {

constexpr const char* kDefaultSkin = "5202bd8a-f307-4c7a-9e58-eb1aef009944";
constexpr const char* kGoblinSkin = "8e3f1c52-7a4b-4d19-b6e0-2f9a1d7c3e84";
constexpr const char* kKnightSkin = "c41d9a07-53e2-4f8b-9a16-7b0e5d2f8c31";
constexpr int kWood = 1, kStone = 2, kApple = 10;

struct ScreensTest : characters_test::CharactersTest {
    void SetUp() override {
        // Has to run first, since the links made below go into the root folder it prepares.
        CharactersTest::SetUp();
        RegisterUiScreenTypes();
        // The shipped tools beside the fixture's chest armour.
        namespace fs = std::filesystem;
        // Names that begin with ChestArmor are skipped, because creating a link over an existing
        // name throws.
        for (const auto& e : fs::directory_iterator(fs::path(ISLANDS_SOURCE_DIR) / "content" / "Equipment"))
            if (e.path().filename().string().rfind("ChestArmor", 0) != 0)
                fs::create_symlink(e.path(), root / "Equipment" / e.path().filename());
    }
    // Slots in list order, straight into the record (several stacks of one id allowed).
    void Fill(const std::vector<std::pair<int, int>>& slots) {
        auto& list = SaveManager::Instance()->GetSaveData<SaveInventoryData>()->_inventory;
        // The current count serves as the new entry's index, so indices run on from whatever is
        // already in the list.
        for (auto [id, count] : slots) list.BaseAdd(ItemData(list.Count(), id, count));
    }
    UIManager* Ui() { return UIManager::Instance(); }
    UIBase* Screen() { return Ui() ? Ui()->GetScreen() : nullptr; }
    template <class T>
    T* InScreen() {
        UIBase* s = Screen();
        return s ? s->GetSceneObject()->GetComponentInChildren<T>(true) : nullptr;
    }
    template <class T>
    static int CountUnder(engine::RectTransform* parent) {
        int n = 0;
        // A missing parent gives -1, which a test can tell from a layout that is really empty.
        if (!parent) return -1;
        for (engine::Transform* c : parent->GetTransform()->Children())
            if (c->GetSceneObject()->ActiveSelf() && c->GetSceneObject()->GetComponent<T>()) ++n;
        return n;
    }
    template <class T>
    static std::vector<T*> Under(engine::RectTransform* parent) {
        std::vector<T*> out;
        if (!parent) return out;
        // Only direct children that are active count, so switched-off slots stay out of the
        // result.
        for (engine::Transform* c : parent->GetTransform()->Children())
            if (T* t = c->GetSceneObject()->GetComponent<T>(); t && c->GetSceneObject()->ActiveSelf()) out.push_back(t);
        return out;
    }
    engine::Mesh* SkinMesh(const std::string& guid) {
        PlayerSkinScriptableObejct* s = ResourceManager::Instance()->GetPlayerSkin(guid);
        return s ? s->mesh.Get() : nullptr;
    }
};

}  // namespace screens_test
