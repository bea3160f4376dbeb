/*
 * Keeps shader properties in one table per value type, all read through Lookup and written through
 * Store. The same name can therefore exist in several tables at once, each with its own value.
 * Reading never adds an entry, so HasProperty reports just what was set, loaded or copied.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
// V is deduced from both the fallback and the return type's use, so the fallback must have the
// table's value type. The result is a copy, not a reference into the table.
template <class Map, class V>
V Lookup(const Map& m, std::string_view key, V fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second;
}
// The tables compare with std::less<>, so find takes the view directly and a string is built just
// for a new key.
template <class Map, class V>
void Store(Map& m, std::string_view key, const V& v) {
    auto it = m.find(key);
    if (it != m.end()) it->second = v;
    else m.emplace(std::string(key), v);
}
}  // namespace

std::unique_ptr<Material> Material::Copy() const {
    auto m = std::make_unique<Material>();
    const std::string& name = GetName();
    // The suffix is added once: "Glow" becomes "Glow (Instance)", and a copy of that keeps the
    // name.
    m->SetName(name.ends_with(" (Instance)") ? name : name + " (Instance)");
    m->shader = shader;
    m->renderQueue = renderQueue;
    m->colors = colors;
    m->floats = floats;
    m->vectors = vectors;
    // Textures are held by reference, so the copy points at the same textures.
    m->textures = textures;
    m->textureOffsets = textureOffsets;
    m->textureScales = textureScales;
    return m;
}

bool Material::HasProperty(std::string_view p) const {
    return colors.contains(p) || floats.contains(p) || vectors.contains(p) || textures.contains(p) ||
           textureOffsets.contains(p) || textureScales.contains(p);
}

Color Material::GetColor(std::string_view p) const { return Lookup(colors, p, Color::White()); }
void Material::SetColor(std::string_view p, const Color& c) { Store(colors, p, c); }
float Material::GetFloat(std::string_view p) const { return Lookup(floats, p, 0.f); }
void Material::SetFloat(std::string_view p, float v) { Store(floats, p, v); }
Vector4 Material::GetVector(std::string_view p) const { return Lookup(vectors, p, Vector4(0.f)); }
void Material::SetVector(std::string_view p, const Vector4& v) { Store(vectors, p, v); }
Texture* Material::GetTexture(std::string_view p) const { return Lookup(textures, p, Ref<Texture>()).Get(); }
void Material::SetTexture(std::string_view p, Texture* t) { Store(textures, p, Ref<Texture>(t)); }
Vector2 Material::GetTextureOffset(std::string_view p) const { return Lookup(textureOffsets, p, Vector2(0.f)); }
void Material::SetTextureOffset(std::string_view p, const Vector2& o) { Store(textureOffsets, p, o); }
Vector2 Material::GetTextureScale(std::string_view p) const { return Lookup(textureScales, p, Vector2(1.f)); }
void Material::SetTextureScale(std::string_view p, const Vector2& s) { Store(textureScales, p, s); }

}  // namespace engine
