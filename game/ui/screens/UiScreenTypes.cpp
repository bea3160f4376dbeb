/*
 * Makes the UI components known to the engine by name and connects them to the code that calls
 * them. RegisterUiScreenTypes works in three stages: it registers component types, binds message
 * names to methods, then fills the function hooks in PlayerIntroHooks and PlayerStatusBars. Those
 * hooks let character code reach the screens through plain function calls, without including their
 * headers. The hooks find their screen at call time, so they can be set before it exists.
 */
#include "game/ui/screens/UiScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/reflect/Registration.h"
#include "game/characters/PlayerIntroHooks.h"
#include "game/characters/PlayerStatusBars.h"
#include "game/ui/UiGameTypes.h"
#include "game/ui/screens/CombinedInventoryUI.h"
#include "game/ui/screens/DoubleSpeedRVUIBase.h"
#include "game/ui/screens/EmptySlot.h"
#include "game/ui/screens/EquipmentSlot.h"
#include "game/ui/screens/FoodStatusLayout.h"
#include "game/ui/screens/HungerUI.h"
#include "game/ui/screens/Intro_TouchToStart.h"
#include "game/ui/screens/InventoryCaller.h"
#include "game/ui/screens/InventorySlot.h"
#include "game/ui/screens/InventorySortBtn.h"
#include "game/ui/screens/InventoryUI.h"
#include "game/ui/screens/LevelUI.h"
#include "game/ui/screens/PlayerDummyRotator.h"
#include "game/ui/screens/SkinSlot.h"
#include "game/ui/screens/SlotUI.h"
#include "game/ui/screens/StaminaUI.h"
#include "game/ui/screens/TouchPreventionUI.h"
#include "game/ui/screens/UIInventory.h"
#include "game/ui/screens/UIOtherInventoryItem.h"
#include "game/ui/screens/UIRecent.h"
#include "game/ui/screens/UIFloatingCompanion.h"
#include "game/ui/screens/UIFloatingCraft.h"
#include "game/ui/screens/UIFloatingEquipment.h"
#include "game/ui/screens/UIFloatingResource.h"
#include "game/world/WorldTypes.h"

using namespace engine;

void RegisterUiScreenTypes() {
    RegisterUiGameTypes();
    // The string is given apart from the C++ type, so renaming a class does not rename its
    // registration. Where a second template argument appears, it names the base component.
    RegisterComponent<HungerUI>("HungerUI");
    RegisterComponent<HungerUIBase, UIBase>("HungerUIBase");
    RegisterComponent<StaminaUI>("StaminaUI");
    RegisterComponent<StaminaUIBase, UIBase>("StaminaUIBase");
    RegisterComponent<LevelUI>("LevelUI");
    RegisterComponent<LevelUIBase, UIBase>("LevelUIBase");
    RegisterComponent<InventoryCaller, UIBase>("InventoryCaller");
    RegisterComponent<UIRecent, UIBase>("UIRecent");
    RegisterComponent<DoubleSpeedRVUIBase, UIBase>("DoubleSpeedRVUIBase");
    RegisterComponent<Intro_TouchToStart>("Intro_TouchToStart");
    RegisterComponent<Intro_TouchToStartUI, UIBase>("Intro_TouchToStartUI");
    RegisterComponent<TouchPreventionUI>("TouchPreventionUI");
    RegisterComponent<TouchPreventionUIBase, UIBase>("TouchPreventionUIBase");
    RegisterComponent<FoodStatusLayout>("FoodStatusLayout");
    RegisterComponent<SlotUI>("SlotUI");
    // ItemSlot comes ahead of InventorySlot and SkinSlot, which name it as their base; keep a base
    // before its derived types when adding more.
    RegisterComponent<ItemSlot>("ItemSlot");
    RegisterComponent<InventorySlot, ItemSlot>("InventorySlot");
    RegisterComponent<SkinSlot, ItemSlot>("SkinSlot");
    RegisterComponent<EmptySlot>("EmptySlot");
    RegisterComponent<InventorySortBtn>("InventorySortBtn");
    RegisterComponent<InventoryUI>("InventoryUI");
    RegisterComponent<UIInventory, UIBase>("UIInventory");
    // Derives straight from engine::Behaviour, so no base is named.
    RegisterComponent<UIOtherInventoryItem>("UIOtherInventoryItem");
    RegisterComponent<CombinedInventoryUI>("CombinedInventoryUI");
    RegisterComponent<CombinedInventoryUIBase, UIBase>("CombinedInventoryUIBase");
    RegisterComponent<EquipmentSlot>("EquipmentSlot");
    RegisterComponent<PlayerDummyRotator>("PlayerDummyRotator");
    // The panels over the world stations.
    RegisterWorldTypes();
    // Only the component base is named; the panel interfaces that the craft, equipment and
    // resource panels also implement are not part of the registration.
    RegisterComponent<UIFloatingCraft, FloatingUI>("UIFloatingCraft");
    RegisterComponent<UIFloatingEquipment, FloatingUI>("UIFloatingEquipment");
    RegisterComponent<UIFloatingResource, FloatingUI>("UIFloatingResource");
    RegisterComponent<UIFloatingCompanion, FloatingUI>("UIFloatingCompanion");

    TypeRegistry& reg = TypeRegistry::Get();
    // The compiler checks the method pointer but not the string, so a misspelt name still builds.
    // Senders have to use the text exactly as it stands here, odd spellings such as
    // "InvnetoryActive" and "OnClickDropCancleBtn" included.
    reg.Message<HungerUI>("OpenInventoryFoodTab", &HungerUI::OpenInventoryFoodTab);
    reg.Message<InventoryCaller>("InvnetoryActive", &InventoryCaller::InvnetoryActive);
    reg.Message<Intro_TouchToStart>("Touch", &Intro_TouchToStart::Touch);
    reg.Message<ItemSlot>("OnClickRvSlot", &ItemSlot::OnClickRvSlot);
    reg.Message<ItemSlot>("OnClickSurveySlot", &ItemSlot::OnClickSurveySlot);
    reg.Message<InventorySortBtn>("OnClickSortBtn", &InventorySortBtn::OnClickSortBtn);
    reg.Message<InventoryUI>("InventoryHide", &InventoryUI::InventoryHide);
    reg.Message<InventoryUI>("OnClickDropBtn", &InventoryUI::OnClickDropBtn);
    reg.Message<InventoryUI>("OnClickDropCancleBtn", &InventoryUI::OnClickDropCancleBtn);
    reg.Message<InventoryUI>("DropItem", &InventoryUI::DropItem);
    reg.Message<InventoryUI>("OnClickUseBtn", &InventoryUI::OnClickUseBtn);
    reg.Message<InventoryUI>("OnClickDropCountPlusBtn", &InventoryUI::OnClickDropCountPlusBtn);
    reg.Message<InventoryUI>("OnClickDropCountMinusBtn", &InventoryUI::OnClickDropCountMinusBtn);
    reg.Message<InventoryUI>("ActiveDropPanel", &InventoryUI::ActiveDropPanel);
    reg.Message<CombinedInventoryUI>("OnClickSkinBtn", &CombinedInventoryUI::OnClickSkinBtn);
    reg.Message<EquipmentSlot>("OnClickEquipmentSlot", &EquipmentSlot::OnClickEquipmentSlot);
    // This panel's button arrives by message name, whereas UIFloatingEquipment adds its button
    // listeners in code and so needs no entry here.
    reg.Message<UIFloatingResource>("ButtonClick", &UIFloatingResource::ButtonClick);
    reg.Message<UIFloatingCompanion>("TrailButtonClick", &UIFloatingCompanion::TrailButtonClick);
    reg.Message<UIFloatingCompanion>("RVButtonClick", &UIFloatingCompanion::RVButtonClick);

    // Hide is called on the TouchPreventionUIBase found on the same object as the
    // TouchPreventionUI instance. If either is absent the call does nothing.
    PlayerIntroHooks::hideTouchPrevention = [] {
        if (TouchPreventionUI* t = TouchPreventionUI::Instance())
            if (auto* screen = t->GetComponent<TouchPreventionUIBase>()) screen->Hide();
    };
    // A value sent while no HungerUI exists is dropped here, not kept for a bar that appears
    // later; the stamina hooks below behave the same way.
    PlayerStatusBars::setMaxHunger = [](int v) { if (HungerUI* h = HungerUI::Instance()) h->SetMaxHunger(v); };
    PlayerStatusBars::setCurrentHunger = [](int v) { if (HungerUI* h = HungerUI::Instance()) h->SetCurrentHunger(v); };
    PlayerStatusBars::setMaxStamina = [](int v) { if (StaminaUI* s = StaminaUI::Instance()) s->SetMaxStamina(v); };
    PlayerStatusBars::setStamina = [](int v) { if (StaminaUI* s = StaminaUI::Instance()) s->SetCurrentStamina(v); };
}
