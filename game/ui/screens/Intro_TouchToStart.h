#pragma once
// The first run's touch-to-start screen: a tap puts up the touch blocker and starts the
// hero's intro.
#include "game/foundation/Singleton.h"
#include "game/ui/UIBase.h"

class Intro_TouchToStart : public SingletonInstance<Intro_TouchToStart> {
public:
    void Touch();
};

class Intro_TouchToStartUI : public UIBase {
public:
    void Show() override {}
    void Hide() override {}
};
