/*
 * Keeps a renderer's material slots and works out its world-space box. The slots refer to
 * materials that may be used elsewhere, while a second list owns the copies made for this
 * renderer. Asking for materials through the non-shared getters swaps copies into the slots, so
 * later shared getters return those copies too.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

std::vector<Material*> Renderer::GetSharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(shared.size());
    for (const auto& r : shared) out.push_back(r.Get());
    return out;
}

Material* Renderer::GetSharedMaterial() const { return shared.empty() ? nullptr : shared[0].Get(); }

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    shared.clear();
    for (Material* m : materials) shared.emplace_back(m);
}

void Renderer::SetSharedMaterial(Material* m) {
    if (shared.empty()) shared.emplace_back(m);
    else shared[0] = Ref<Material>(m);
}

bool Renderer::OwnsMaterial(const Material* m) const {
    return m && std::any_of(owned.begin(), owned.end(), [&](const auto& o) { return o.get() == m; });
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    out.reserve(shared.size());
    for (auto& slot : shared) {
        Material* m = slot.Get();
        // Owned materials are skipped, so a second call returns the same copies. A material
        // sitting in two slots is copied once for each, and a null slot stays null.
        if (m && !OwnsMaterial(m)) {
            owned.push_back(m->Copy());
            m = owned.back().get();
            slot = Ref<Material>(m);
        }
        out.push_back(m);
    }
    return out;
}

Material* Renderer::GetMaterial() { return GetMaterial(0); }

Material* Renderer::GetMaterial(int index) {
    if (index < 0 || index >= int(shared.size())) {
        Log::Error("Renderer on '{}': no material number {} (it has {})", GetSceneObject()->GetName(), index,
                   shared.size());
        return nullptr;
    }
    // Fetching one slot gives every filled slot its own copy, not just this one.
    return GetMaterials()[size_t(index)];
}

Material* Renderer::AdoptMaterial(std::unique_ptr<Material> m, int index) {
    if (!m || index < 0) return nullptr;
    // Index 2 on a single slot grows the list to three, leaving slot 1 default-made.
    if (int(shared.size()) <= index) shared.resize(size_t(index) + 1);
    // Taken before the move, which leaves m null.
    Material* raw = m.get();
    owned.push_back(std::move(m));
    shared[size_t(index)] = Ref<Material>(raw);
    return raw;
}

Bounds Renderer::GetBounds() const { return TransformBounds(GetTransform()->LocalToWorldMatrix(), GetLocalBounds()); }

Bounds Renderer::TransformBounds(const Matrix4& m, const Bounds& local) {
    // Centre moves with the matrix; the extents grow by the absolute value of each axis.
    Vector3 c = Vector3(m * Vector4(local.center, 1.f));
    Vector3 e(0.f);
    // Extents (1, 2, 3) turned 90 degrees about y become (3, 2, 1); without fabs a negative axis
    // entry would shrink the box.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) e[row] += std::fabs(m[col][row]) * local.extents[col];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace engine
