#pragma once
// Short-lived feedback over the world: floating numbers and labels (1.5 s) and small
// pop-up alerts (1.0 s), each a pooled "UI/" template under the scene's UIManager.
// A missing pool, template or UIManager makes the call float nothing.
#include <string>
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/foundation/Singleton.h"

class FloatingText;

class FloatingTextManager : public SingletonStatic<FloatingTextManager> {
public:
    static constexpr float TEXT_LIFETIME = 1.5f;
    static constexpr float ALERT_LIFETIME = 1.0f;
    static constexpr const char* TEXT_PATH = "UI/FloatingText";

    // "+ 5" for a heal, "-12" for damage, with the heal or damage icon.
    void GenearteFloatingText_Damage(int value, const engine::Color& color, const engine::Vector3& point, bool postive);
    // The item's icon and "x 5", in white.
    void GenerateFloatingText_ItemPickUp(const engine::Sprite* itemIcon, int count, const engine::Vector3& point);
    // The equipment's icon and its localised name (empty when it has none), in white.
    void GenerateFloatingText_Equipment(const engine::Sprite* equipmentIcon, const std::string& localName,
                                        const engine::Vector3& point);
    void GenerateCustomText(const std::string& value, const engine::Color& color, const engine::Vector3& point, int size);

    void GenerateMaterialAlert(const engine::Vector3& pos);
    void GenerateBuildingExist(const engine::Vector3& pos);
    void GenerateCraftItem(const engine::Vector3& pos, const engine::Sprite* icon);
    void GenerateCustomAlert(const engine::Vector3& pos, const std::string& path);

private:
    // Steps shared by the texts: the pooled text at the point's screen place, drawn behind
    // the other UI, going back to the pool after its lifetime. nullptr: nothing floats.
    FloatingText* Generate(const engine::Vector3& point, bool withIcon);
    engine::SceneObject* Alert(const engine::Vector3& pos, const std::string& path);
};
