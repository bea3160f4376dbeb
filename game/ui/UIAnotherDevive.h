#pragma once
// The notice that this account was opened on another device: cloud writes have stopped, so
// the only way on is to quit. It stays on top of every later screen, with the side buttons
// hidden, so nothing else can be played meanwhile.
#include "game/ui/UIBase.h"

class UIAnotherDevive : public UIBase {
public:
    template <class A>
    void Fields(A& a) {
        UIBase::Fields(a);
    }

    void Show() override;
    void Hide() override {}
    void LateUpdate() override;
    void Close();
};
