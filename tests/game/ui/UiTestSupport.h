#pragma once
// A fresh world with the game canvas of the test content (tests/fixtures/ui), the string
// tables of a test double and the screen hooks at their defaults.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reflect/Registration.h"
#include "game/foundation/ObjectPool.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIManager.h"
#include "game/characters/CharacterGameTypes.h"
#include "game/world/WorldTypes.h"
#include "game/sdk/SdkTypes.h"
#include "game/ui/UiGameTypes.h"
#include "game/ui/screens/UiScreenTypes.h"
#include "services/localization/TestLocalization.h"
#include "tests/support/WorldFixture.h"

namespace ui_test {

// Counts the calls that content binds to it ("Count").
struct CallCounter : engine::Behaviour {
    int count = 0;
    void Count() { ++count; }
};

inline void RegisterTestTypes() {
    RegisterUiGameTypes();
    RegisterCharacterGameTypes();  // the shipped scenes hold the hero
    RegisterUiScreenTypes();       // and the HUD
    RegisterWorldTypes();          // and its trees and rocks
    RegisterSdkTypes();            // and the flag events on its buttons
    engine::RegisterComponent<CallCounter>("CallCounter");
    engine::TypeRegistry::Get().Message<CallCounter>("Count", &CallCounter::Count);
}

class UiTest : public testing_support::WorldTest {
protected:
    std::shared_ptr<services::TestLocalization> strings = std::make_shared<services::TestLocalization>();

    void SetUp() override {
        UIHooks::Reset();
        RegisterTestTypes();
        engine::Resources::SetRoot(Root());
        services::UseLocalization(strings);
    }
    void TearDown() override {
        engine::Resources::UnloadAll();
        services::UseLocalization(nullptr);
        UIHooks::Reset();
    }
    virtual std::string Root() const { return std::string(ISLANDS_FIXTURES_DIR) + "/ui"; }

    // The canvas with its manager, made as the game scene makes it.
    UIManager* MakeManager() {
        auto* t = engine::Resources::Load<engine::Template>("Game Canvas");
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        engine::SceneObject* canvas = engine::Instantiate(t);
        return canvas ? canvas->GetComponent<UIManager>() : nullptr;
    }
    ObjectPool* MakePool() { return world.CreateObject("Object Pool")->AddComponent<ObjectPool>(); }

    static float Y(UIBase* ui) { return ui->GetTransform()->GetLocalPosition().y; }
};

}  // namespace ui_test
