/*
 * Makes the settings, survey, device-notice and map screens known to the type registry. Components
 * and the survey asset are registered first, then the methods that can be called by name.
 */
#include "game/ui/ScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/reflect/Registration.h"
#include "game/ui/SettingUI.h"
#include "game/ui/UIAnotherDevive.h"
#include "game/ui/UIMap.h"
#include "game/ui/UISurvey.h"

using namespace engine;

void RegisterScreenTypes() {
    // UIBase is given as the base type of each screen.
    RegisterComponent<SettingUI, UIBase>("SettingUI");
    RegisterComponent<UISurvey, UIBase>("UISurvey");
    RegisterComponent<UIAnotherDevive, UIBase>("UIAnotherDevive");
    RegisterComponent<UIMap, UIBase>("UIMap");
    RegisterAsset<SurveySettings>("SurveySettings");
    auto& reg = TypeRegistry::Get();
    // The string is the key a button's call is matched by, apart from the C++ name. Renaming a
    // method leaves the key valid, but changing the string breaks the buttons that use it. A new
    // button method needs its own entry here; UIMap has none.
    reg.Message<SettingUI>("OnClickSoundSlider", &SettingUI::OnClickSoundSlider);
    reg.Message<SettingUI>("OnClickHapticSlider", &SettingUI::OnClickHapticSlider);
    reg.Message<SettingUI>("OnClickUid", &SettingUI::OnClickUid);
    reg.Message<SettingUI>("OnClickContinueGoogle", &SettingUI::OnClickContinueGoogle);
    reg.Message<SettingUI>("OnClickContinueApple", &SettingUI::OnClickContinueApple);
    reg.Message<SettingUI>("OnClickLoginGoogle", &SettingUI::OnClickLoginGoogle);
    reg.Message<SettingUI>("OnClickLoginApple", &SettingUI::OnClickLoginApple);
    reg.Message<SettingUI>("OnClickDeleteAccountShowPopup", &SettingUI::OnClickDeleteAccountShowPopup);
    reg.Message<SettingUI>("OnClickDeleteAccountHidePopup", &SettingUI::OnClickDeleteAccountHidePopup);
    reg.Message<SettingUI>("OnClickDeleteAccount", &SettingUI::OnClickDeleteAccount);
    reg.Message<SettingUI>("OnClickRestart", &SettingUI::OnClickRestart);
    reg.Message<UISurvey>("ButtonToSurvey", &UISurvey::ButtonToSurvey);
    reg.Message<UIAnotherDevive>("Close", &UIAnotherDevive::Close);
}
