/*
 * Registers the UI component types under the names content uses, then the methods that can be
 * called by name. Foundation and screen types go in first, through their own functions, and the
 * messages come after the components they belong to.
 */
#include "game/ui/UiGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/reflect/Registration.h"
#include "game/foundation/FoundationTypes.h"
#include "game/ui/Billboard.h"
#include "game/ui/CloseBtn.h"
#include "game/ui/FloatingIcon.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextManager.h"
#include "game/ui/HealthBar.h"
#include "game/ui/NewSkinPlayerDummy.h"
#include "game/ui/NewSkinUIBase.h"
#include "game/ui/PlayerDiePanel.h"
#include "game/ui/ScreenTypes.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIDynamicPanel.h"
#include "game/ui/UIElement.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIQuest.h"
#include "game/ui/UIScreenFade.h"
#include "game/ui/EquipmentUpgradeUI.h"
#include "game/ui/OptionalParticle.h"
#include "game/ui/UIShowButton.h"
#include "game/ui/UIShowEvent.h"
#include "game/ui/UISideButton.h"

using namespace engine;

void RegisterUiGameTypes() {
    RegisterFoundationTypes();
    RegisterScreenTypes();
    RegisterComponent<UIBase>("UIBase");
    // The second type argument records the base. ui_template::RootHas walks these bases to find a
    // UIBase on a template's root; a type registered without one is instead created once as a
    // probe and tested by cast.
    RegisterComponent<UIElement, UIBase>("UIElement");
    RegisterComponent<UISideButton, UIBase>("UISideButton");
    RegisterComponent<PlayerDiePanel, UIBase>("PlayerDiePanel");
    RegisterComponent<UIManager>("UIManager");
    // Not a UIBase, so no base is named; a template with only this on its root is turned down by
    // FindWithUIBase.
    RegisterComponent<UIScreenFade>("UIScreenFade");
    RegisterComponent<UIShowButton>("UIShowButton");
    RegisterComponent<UIShowEvent>("UIShowEvent");
    RegisterComponent<CloseBtn>("CloseBtn");
    RegisterComponent<UIDynamicPanel>("UIDynamicPanel");
    RegisterComponent<FloatingTextManager>("FloatingTextManager");
    RegisterComponent<FloatingText>("FloatingText");
    RegisterComponent<FloatingIcon>("FloatingIcon");
    RegisterComponent<HealthBar>("HealthBar");
    RegisterComponent<Billboard>("Billboard");
    RegisterComponent<NewSkinUIBase, UIBase>("NewSkinUIBase");
    RegisterComponent<NewSkinPlayerDummy>("NewSkinPlayerDummy");
    // The quest panel.
    RegisterComponent<UIQuest, UIBase>("UIQuest");
    // The stations' banner and work effects.
    RegisterComponent<EquipmentUpgradeUI>("EquipmentUpgradeUI");
    RegisterComponent<OptionalParticle>("OptionalParticle");

    TypeRegistry& reg = TypeRegistry::Get();
    // Show and Hide are virtual, so a call through these pointers runs the object's own override,
    // such as UIQuest's empty Hide.
    reg.Message<UIBase>("Show", &UIBase::Show);
    reg.Message<UIBase>("Hide", &UIBase::Hide);
    // A side button's Show is empty; opening its screen by name takes this message instead.
    reg.Message<UISideButton>("UIShow", &UISideButton::UIShow);
    // Needs an entry of its own, because UIShowButton does not derive from UIBase and its Show is
    // a separate method.
    reg.Message<UIShowButton>("Show", &UIShowButton::Show);
    // The string is what a binding in content refers to, so renaming the C++ method is harmless
    // while changing the string breaks such bindings.
    reg.Message<UIShowEvent>("ShowUI", &UIShowEvent::ShowUI);
    reg.Message<CloseBtn>("Close", &CloseBtn::Close);
    reg.Message<UIManager>("HideScreen", &UIManager::HideScreen);
    reg.Message<UIManager>("HideAllPopup", &UIManager::HideAllPopup);
    reg.Message<UIManager>("SurveyButtonCheck", &UIManager::SurveyButtonCheck);
    reg.Message<UIQuest>("QuestClick", &UIQuest::QuestClick);
    reg.Message<UIQuest>("ButtonHeadQuestToggle", &UIQuest::ButtonHeadQuestToggle);
}
