#pragma once
// The hero's body as the current skin: worn when the hero first wakes, changed from the skin
// panel and the merchant. Debug key B puts on the first skin not owned yet (Shift+B belongs to
// the summon altars).
#include <string>

#include "engine/render/SkinnedMeshRenderer.h"

class PlayerSkin : public engine::Behaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> playerSkin;

    template <class A>
    void Fields(A& a) {
        a("playerSkin", playerSkin);
    }

    // Wears, saves (current and owned) and dresses the preview dummy. A guid no skin asset
    // has is named in the log; the body shows the default skin and nothing is saved.
    void ChangePlayerSkin(const std::string& guid);

    void Awake() override;
    void Update() override;
};
