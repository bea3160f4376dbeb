#pragma once
// The touch blocker over the opening cut-scene; the intro's end finds it and takes it down.
#include "game/foundation/Singleton.h"
#include "game/ui/UIBase.h"

class TouchPreventionUI : public SingletonInstance<TouchPreventionUI> {};

class TouchPreventionUIBase : public UIBase {
public:
    void Show() override {}
    void Hide() override;
};
