/*
 * Ties each UI component class to the name it is known by in the type registry, then hands the
 * input code a function for finding objects on the screen. A second template argument names the
 * base class, and bases come before the types that build on them, as with LayoutGroup,
 * HorizontalOrVerticalLayoutGroup and VerticalLayoutGroup.
 */
#include "engine/ui/UITypes.h"

#include "engine/reflect/Registration.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEnumNames.h"

namespace engine {

void RegisterUiTypes() {
    RegisterComponent<RectTransform>("RectTransform");
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<CanvasScaler>("CanvasScaler");
    RegisterComponent<GraphicRaycaster>("GraphicRaycaster");
    RegisterComponent<CanvasGroup>("CanvasGroup");
    RegisterComponent<Graphic>("Graphic");
    // Image is declared as a kind of Graphic, which was registered just above. A new derived type
    // belongs below its base in the same way.
    RegisterComponent<Image, Graphic>("Image");
    RegisterComponent<Text, Graphic>("Text");
    RegisterComponent<Shadow>("Shadow");
    RegisterComponent<Outline, Shadow>("Outline");
    RegisterComponent<Selectable>("Selectable");
    RegisterComponent<Button, Selectable>("Button");
    RegisterComponent<Slider, Selectable>("Slider");
    RegisterComponent<Toggle, Selectable>("Toggle");
    RegisterComponent<ToggleGroup>("ToggleGroup");
    RegisterComponent<ScrollRect>("ScrollRect");
    RegisterComponent<LayoutGroup>("LayoutGroup");
    RegisterComponent<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup");
    RegisterComponent<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    RegisterComponent<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    RegisterComponent<GridLayoutGroup, LayoutGroup>("GridLayoutGroup");
    RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
    RegisterComponent<LayoutElement>("LayoutElement");
    // The function itself is passed and not called here; Input keeps to a plain callback for
    // placing an object on the screen.
    Input::SetObjectLocator(ScreenCenterOf);
}

}  // namespace engine
