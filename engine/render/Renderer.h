#pragma once
// Renderer: the base of everything that would draw. Holds the shared materials (assets) and,
// once asked for, this renderer's own copies of them; shadow flags; world bounds.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

template <>
struct EnumNames<ShadowCastingMode> {
    static constexpr std::pair<ShadowCastingMode, std::string_view> table[] = {
        {ShadowCastingMode::Off, "Off"},
        {ShadowCastingMode::On, "On"},
        {ShadowCastingMode::TwoSided, "TwoSided"},
        {ShadowCastingMode::ShadowsOnly, "ShadowsOnly"}};
};

class Renderer : public Behaviour {
public:
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;

    // The assets as set; a slot holding this renderer's own copy shows the copy.
    std::vector<Material*> GetSharedMaterials() const;
    Material* GetSharedMaterial() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    void SetSharedMaterial(Material* m);
    int MaterialCount() const { return int(shared.size()); }

    // This renderer's own materials: every slot still holding a shared asset is replaced by a
    // copy of it that this renderer owns (once; later calls return the same copies).
    std::vector<Material*> GetMaterials();
    // Slot 0 of GetMaterials(); nullptr (and an error) when the renderer has no material.
    Material* GetMaterial();
    // Slot `index` of GetMaterials(); nullptr (and an error) past the end.
    Material* GetMaterial(int index);
    // Takes ownership of a material made by code and puts it in slot `index` (grown as needed).
    Material* AdoptMaterial(std::unique_ptr<Material> m, int index = 0);
    bool OwnsMaterial(const Material* m) const;

    bool CastsShadows() const { return shadowCastingMode != ShadowCastingMode::Off; }
    void SetCastShadows(bool on) { shadowCastingMode = on ? ShadowCastingMode::On : ShadowCastingMode::Off; }

    // Box in world space around what this renderer would draw.
    virtual Bounds GetBounds() const;
    // The same in the object's own space.
    virtual Bounds GetLocalBounds() const { return {}; }

    template <class Archive> void Fields(Archive& a) {
        a("sharedMaterials", shared)("shadowCastingMode", shadowCastingMode)("receiveShadows", receiveShadows)
         ("sortingOrder", sortingOrder);
    }

    // Box around `local` after the transform's world matrix.
    static Bounds TransformBounds(const Matrix4& m, const Bounds& local);

private:
    std::vector<Ref<Material>> shared;
    std::vector<std::unique_ptr<Material>> owned;
};

}  // namespace engine
