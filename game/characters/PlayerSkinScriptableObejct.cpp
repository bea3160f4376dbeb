#include "game/characters/PlayerSkinScriptableObejct.h"

#include "engine/content/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/foundation/ResourceManager.h"

void PlayerSkinScriptableObejct::NewGuid() { guid = engine::text::NewGuid(); }

bool PlayerSkinScriptableObejct::IsGuidText(const std::string& t) {
    if (t.size() != 36) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// Read afresh each time: the skin screens and the merchant ask rarely. A skin whose guid the
// editor would have refused is named once per load of the folder and left out.
std::vector<PlayerSkinScriptableObejct*> ResourceManager::GetplayerSkines() {
    std::vector<PlayerSkinScriptableObejct*> out;
    for (PlayerSkinScriptableObejct* s :
         engine::Resources::LoadAll<PlayerSkinScriptableObejct>(PlayerSkinScriptableObejct::kFolder)) {
        if (!PlayerSkinScriptableObejct::IsGuidText(s->guid)) {
            engine::Log::Error("Skin '{}': /guid '{}' is not a GUID text; the skin is left out",
                               s->GetResourcePath(), s->guid);
            continue;
        }
        out.push_back(s);
    }
    return out;
}

PlayerSkinScriptableObejct* ResourceManager::GetPlayerSkin(const std::string& guid) {
    if (guid.empty()) return nullptr;
    for (PlayerSkinScriptableObejct* s :
         engine::Resources::LoadAll<PlayerSkinScriptableObejct>(PlayerSkinScriptableObejct::kFolder))
        if (s->guid == guid) return s;
    return nullptr;
}
