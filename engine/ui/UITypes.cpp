#include "engine/ui/UITypes.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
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

namespace engine {

namespace {
template <class T, class Base = void>
void Register(const char* name) {
    auto& reg = TypeRegistry::Get();
    TypeInfo& e = reg.Entry(typeid(T), name);
    e.isComponent = true;
    e.callbacks = Behaviour::CallbacksOf<T>();
    if constexpr (!std::is_abstract_v<T>) e.create = [] { return std::unique_ptr<Object>(new T()); };
    if constexpr (!std::is_void_v<Base>) reg.SetBase(typeid(T), typeid(Base));
}

}  // namespace

void RegisterUiTypes() {
    Register<RectTransform>("RectTransform");
    Register<Canvas>("Canvas");
    Register<CanvasScaler>("CanvasScaler");
    Register<GraphicRaycaster>("GraphicRaycaster");
    Register<CanvasGroup>("CanvasGroup");
    Register<Graphic>("Graphic");
    Register<Image, Graphic>("Image");
    Register<Text, Graphic>("Text");
    Register<Shadow>("Shadow");
    Register<Outline, Shadow>("Outline");
    Register<Selectable>("Selectable");
    Register<Button, Selectable>("Button");
    Register<Slider, Selectable>("Slider");
    Register<Toggle, Selectable>("Toggle");
    Register<ToggleGroup>("ToggleGroup");
    Register<ScrollRect>("ScrollRect");
    Register<LayoutGroup>("LayoutGroup");
    Register<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup");
    Register<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    Register<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup");
    Register<ContentSizeFitter>("ContentSizeFitter");
    Register<LayoutElement>("LayoutElement");
    Input::SetObjectLocator(ScreenCenterOf);
}

}  // namespace engine
