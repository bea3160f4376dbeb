#pragma once
// A skin: another body mesh for the hero, known by its GUID text. The assets sit in the
// folder "PlayerSkin"; their names are in the string table "Skin".
#include <string>

#include "engine/content/Asset.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

class PlayerSkinScriptableObejct : public engine::Asset {
public:
    static constexpr const char* kFolder = "PlayerSkin";
    static constexpr const char* kNameTable = "Skin";

    std::string guid;
    engine::Ref<engine::Mesh> mesh;
    engine::Ref<engine::Sprite> skinIcon;
    std::string skinNameKey;

    template <class A>
    void Fields(A& a) {
        a("guid", guid)("mesh", mesh)("skinIcon", skinIcon)("skinNameKey", skinNameKey);
    }

    const std::string& Guid() const { return guid; }
    // Editor tool: a fresh identity.
    virtual void NewGuid();
    // The 8-4-4-4-12 lower-case hexadecimal form.
    static bool IsGuidText(const std::string& text);
};
