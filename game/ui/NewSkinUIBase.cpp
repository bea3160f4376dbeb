/*
 * Opens the new-skin screen, fills it for one skin and tears it down again. Open shows the screen
 * through the UIManager and calls InitDummy, which makes the figure and sets the name; Hide
 * destroys both after the closing animation.
 */
#include "game/ui/NewSkinUIBase.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/PlayerSkinScriptableObejct.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ResourceManager.h"
#include "game/ui/NewSkinPlayerDummy.h"
#include "game/ui/UIManager.h"

using namespace engine;

void NewSkinUIBase::InitDummy(const std::string& guid) {
    if (Template* t = Resources::Load<Template>(kDummyPath)) {
        SceneObject* made = Instantiate(t);
        // The figure is made without a parent here, so this reference is what lets Hide destroy
        // it.
        dummy = Ref<SceneObject>(made);
        if (NewSkinPlayerDummy* d = made ? made->GetComponent<NewSkinPlayerDummy>() : nullptr) d->Init(guid);
    } else {
        Log::Error("NewSkinUIBase: no template '{}'", kDummyPath);
    }
    PlayerSkinScriptableObejct* skin = ResourceManager::Instance()->GetPlayerSkin(guid);
    // An unknown skin leaves the label with the text it had.
    if (Text* t = nameText.Get(); t && skin)
        t->SetText(LocalizationManager::Instance()->GetLocalizedString(PlayerSkinScriptableObejct::kNameTable,
                                                                      skin->skinNameKey));
}

void NewSkinUIBase::Hide() {
    // The screen may be gone before the animation ends, so the callback checks a Ref instead of
    // using this.
    Ref<NewSkinUIBase> self(this);
    HideAnimation([self] {
        NewSkinUIBase* u = self.Get();
        if (!u) return;
        // The figure goes first, while the screen that holds its reference still exists.
        if (SceneObject* d = u->dummy.Get()) d->GetWorld().Destroy(d);
        u->GetWorld().Destroy(u->GetSceneObject());
    });
}

NewSkinUIBase* NewSkinUIBase::Open(const std::string& guid) {
    UIManager* m = UIManager::Require("NewSkinUIBase.Open");
    UIBase* shown = m ? m->ShowScreen(kPath) : nullptr;
    auto* screen = dynamic_cast<NewSkinUIBase*>(shown);
    if (shown && !screen) Log::Error("NewSkinUIBase: '{}' has no NewSkinUIBase on its root", kPath);
    if (screen) screen->InitDummy(guid);
    return screen;
}
