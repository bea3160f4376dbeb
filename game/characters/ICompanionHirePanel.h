#pragma once
// The companion's floating hire panel as the companion sees it: it only sets up the buttons
// (the free trial's or the rewarded video's). The panel itself finds it in the companion's
// children; until one is there, a companion is hired through its own OnClick calls.
class ICompanionHirePanel {
public:
    virtual ~ICompanionHirePanel() = default;
    virtual void InitBtn(bool isTrial) = 0;
};
