#pragma once
// Material: a shader name and named properties ("_BaseColor", "_BaseMap" ...). A renderer's
// own materials are copies, so changing one object's look leaves the shared asset alone.
#include <memory>
#include <string>
#include <string_view>
#include <map>

#include "engine/core/Math.h"
#include "engine/content/Asset.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Asset {
public:
    static constexpr const char* kBaseColor = "_BaseColor";
    static constexpr const char* kBaseMap = "_BaseMap";

    std::string shader;
    int renderQueue = -1;

    // A new material with the same shader and properties, named "<name> (Instance)".
    std::unique_ptr<Material> Copy() const;

    // The main colour, "_BaseColor".
    Color GetColor() const { return GetColor(kBaseColor); }
    void SetColor(const Color& c) { SetColor(kBaseColor, c); }

    bool HasProperty(std::string_view property) const;
    // Reads of a property never set give the type's zero (white for colours, one for scales).
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& c);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    int GetInt(std::string_view property) const { return int(GetFloat(property)); }
    void SetInt(std::string_view property, int v) { SetFloat(property, float(v)); }
    Vector4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, const Vector4& v);
    Texture* GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, Texture* t);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vector2& offset);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vector2& scale);
    // Main texture offset, of "_BaseMap".
    Vector2 GetMainTextureOffset() const { return GetTextureOffset(kBaseMap); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset(kBaseMap, o); }

    template <class V>
    using Table = std::map<std::string, V, std::less<>>;
    Table<Color> colors;
    Table<float> floats;
    Table<Vector4> vectors;
    Table<Ref<Texture>> textures;
    Table<Vector2> textureOffsets;
    Table<Vector2> textureScales;

    template <class Archive> void Fields(Archive& a) {
        a("shader", shader)("renderQueue", renderQueue)("colors", colors)("floats", floats)("vectors", vectors)
         ("textures", textures)("textureOffsets", textureOffsets)("textureScales", textureScales);
    }
};

}  // namespace engine
