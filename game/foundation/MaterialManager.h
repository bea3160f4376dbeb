#pragma once
// Tinted copies of materials: one copy per (source material, exact colour), kept for the
// process, so every object tinted the same shares one material.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/Material.h"
#include "game/foundation/Singleton.h"

class MaterialManager : public SingletonStatic<MaterialManager> {
public:
    static void LoadInit();
    // nullptr (one error) without a source material.
    engine::Material* GetCacheByColor(const std::string& shaderProperty, engine::Material* origMat, const engine::Color& color);

private:
    using ColorKey = std::tuple<float, float, float, float>;
    struct Entry {
        engine::Ref<engine::Material> source;
        std::map<std::pair<std::string, ColorKey>, std::unique_ptr<engine::Material>> copies;
    };
    std::map<uint32_t, Entry> byColorDic;  // by the source's slot; a stale entry is dropped
};
