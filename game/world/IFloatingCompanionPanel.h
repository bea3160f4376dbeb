#pragma once
// The hire panel over a companion, as the companion's station sets it up. The panel screen
// implements it.
class IFloatingCompanionPanel {
public:
    virtual ~IFloatingCompanionPanel() = default;
    virtual void Init() = 0;
};
