#pragma once
// The UI's per-world bookkeeping: the graphics that can be hit, running tint fades (in the
// tween phase), canvases kept fitted to the screen, and the layout roots rebuilt after
// LateUpdate.
#include <unordered_set>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Graphic;
class Canvas;
class Behaviour;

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

    void AddLayoutController(Behaviour* b);
    void RemoveLayoutController(Behaviour* b);
    void RebuildLayouts();

private:
    std::vector<Ref<Graphic>> graphics;  // order of enabling; removal swaps the last in
    std::vector<Ref<Graphic>> fades;
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<Behaviour>> layoutControllers;  // order of enabling
    // Which ones are listed: enabling a pooled element must not walk every controller of
    // the scene's UI.
    std::unordered_set<Ref<Behaviour>, RefHash> listedControllers;
};

}  // namespace engine
