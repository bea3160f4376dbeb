#pragma once
// The companion content ("Companion/Companion Data"): the companion template and the skins
// a companion may wear.
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/foundation/Util.h"

class CompanionDatas : public engine::Asset {
public:
    static constexpr const char* kPath = "Companion/Companion Data";

    engine::Ref<engine::Template> companionPrefab;
    std::vector<engine::Ref<engine::Mesh>> companionSkins;

    template <class A>
    void Fields(A& a) {
        a("companionPrefab", companionPrefab)("companionSkins", companionSkins);
    }

    engine::Template* GetCompanionPrefab() const { return companionPrefab.Get(); }
    const std::vector<engine::Ref<engine::Mesh>>& GetCompanionSkins() const { return companionSkins; }
    // nullptr when there is none.
    engine::Mesh* GetRandomCompanionSkins() const {
        const auto* pick = Util::GetRandomElement(companionSkins);
        return pick ? pick->Get() : nullptr;
    }
};
