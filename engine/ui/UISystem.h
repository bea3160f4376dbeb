#pragma once
// The UI's per-world bookkeeping: the graphics that can be hit, running tint fades (in the
// tween phase), canvases kept fitted to the screen, and the layout roots rebuilt after
// LateUpdate.
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Graphic;
class Canvas;
class Behaviour;
class ILayoutController;

class UISystem final : public WorldSystem {
public:
    explicit UISystem(World& w) : WorldSystem(w) {}
    static UISystem* Find();

    void OnInput() override { RefreshCanvases(); }
    void OnLateUpdate() override;
    void OnTweens() override;

    void AddGraphic(Graphic* g);
    void RemoveGraphic(Graphic* g);
    const std::vector<Ref<Graphic>>& Graphics() const { return graphics; }

    void AddFade(Graphic* g);

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    void RefreshCanvases();

    // `c` is `b` as a controller; it keeps its place in the list, so enabling a pooled
    // element never walks the controllers of the whole UI.
    void AddLayoutController(Behaviour* b, ILayoutController* c);
    void RemoveLayoutController(Behaviour* b, ILayoutController* c);
    void RebuildLayouts();

private:
    std::vector<Ref<Graphic>> graphics;  // order of enabling; removal swaps the last in
    std::vector<Ref<Graphic>> fades;
    std::vector<Ref<Canvas>> canvases;
    struct Listed {
        Ref<Behaviour> behaviour;  // unset once removed; the gap closes at the next rebuild
        ILayoutController* controller;
    };
    std::vector<Listed> layoutControllers;  // order of enabling
};

}  // namespace engine
