#pragma once
// The level and experience bar: "exp / R" over the bar, a 0.5 s fill for each gain, and on a
// level-up the bar filling up, a pulse, the new level and a fresh bar. At the last level, which
// has no requirement, the bar stays full and reads "MAX".
#include <optional>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Singleton.h"
#include "game/ui/UIBase.h"

class LevelUI : public SingletonInstance<LevelUI> {
public:
    static constexpr float kFillTime = 0.5f;
    static constexpr float kLevelFillTime = 1.f;
    static constexpr float kPulseUpTime = 0.6f;
    static constexpr float kPulseDownTime = 0.4f;
    static constexpr float kPulseScale = 1.15f;
    static constexpr float kGlowTime = 0.5f;

    engine::Ref<engine::Image> expFill;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::CanvasGroup> levelupEffectCanvasGroup;
    engine::Tween expBarSeq;

    template <class A>
    void Fields(A& a) {
        a("expFill", expFill)("levelText", levelText)("expText", expText)(
            "levelupEffectCanvasGroup", levelupEffectCanvasGroup);
    }

    void OnChangeExp();
    void OnLevelChange();

    // The requirement of a level, or none past the table.
    static std::optional<int> Required(int level);

    void Awake() override;

private:
    // exp / R as floats; full at a level with no requirement.
    static float Ratio(int exp, int level);
    void ShowExpText(int exp, int level);
    void FadeGlow(float to);
};

class LevelUIBase : public UIBase {
public:
    void Show() override { GetSceneObject()->SetActive(true); }
    void Hide() override { GetSceneObject()->SetActive(false); }
};
