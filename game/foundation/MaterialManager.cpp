/*
 * Looks up a tinted copy by source slot, then by property and colour, and makes it on the first
 * request.
 */
#include "game/foundation/MaterialManager.h"

using namespace engine;

void MaterialManager::LoadInit() { Instance(); }

Material* MaterialManager::GetCacheByColor(const std::string& shaderProperty, Material* origMat, const Color& color) {
    if (!origMat) {
        Log::Error("MaterialManager.GetCacheByColor: no material to tint");
        return nullptr;
    }
    Entry& e = byColorDic[origMat->SlotIndex()];
    Ref<Material> src(origMat);
    if (e.source != src) {  // a new material took the slot of a freed one
        e.source = src;
        e.copies.clear();
    }
    // Colours match by exact float values, so 0.5 and 0.5001 give two copies.
    auto key = std::make_pair(shaderProperty, ColorKey{color.r, color.g, color.b, color.a});
    auto it = e.copies.find(key);
    if (it == e.copies.end()) {
        std::unique_ptr<Material> copy = origMat->Copy();
        copy->SetColor(shaderProperty, color);
        it = e.copies.emplace(key, std::move(copy)).first;
    }
    // The cache keeps ownership; callers must not delete the result.
    return it->second.get();
}
