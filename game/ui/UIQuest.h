#pragma once
// The quest panel, always on the game screen: the current quest's title, icon and progress
// ("have/need") with a pulsing camera icon that invites a tap; the cleared look pulses until
// the next quest is set. The quest manager (game/world) makes it in each scene and drives
// it, and fills the hooks below, through which a tap reaches the navigation.
#include <functional>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBase.h"

class QuestScriptable;

class UIQuest : public UIBase {
public:
    static constexpr float CAMERA_PULSE_SCALE = 1.1f;
    static constexpr float CAMERA_PULSE_TIME = 0.5f;
    static constexpr float CLEAR_PULSE_SCALE = 1.15f;
    static constexpr float CLEAR_PULSE_TIME = 0.3f;
    static constexpr float CLEAR_PULSE_REST = 1.4f;
    static constexpr float WIGGLE_ANGLE = 20.f;
    static constexpr float WIGGLE_STEP = 0.15f;
    static constexpr float WIGGLE_BACK = 0.2f;

    engine::Ref<engine::Image> questPanel;
    engine::Ref<engine::Text> questText;
    engine::Ref<engine::Outline> questTitleOutline;
    engine::Ref<engine::Image> questIcon;
    engine::Ref<engine::Text> progressText;
    std::vector<engine::Ref<engine::Sprite>> questPanelSpr;  // 0 active look, 1 cleared look
    engine::Ref<engine::SceneObject> cameraImage;
    engine::Tween questTextTween;
    engine::Tween wiggle;
    engine::Tween clearSeq;
    engine::Vector3 originHeadScale{1.f};

    template <class A>
    void Fields(A& a) {
        UIBase::Fields(a);
        a("questPanel", questPanel)("questText", questText)("questTitleOutline", questTitleOutline)(
            "questIcon", questIcon)("progressText", progressText)("questPanelSpr", questPanelSpr)("cameraImage",
                                                                                                  cameraImage);
    }

    // What the panel asks of the quest chain; unset, a tap does nothing.
    static inline std::function<bool()> isQuestCleared;
    static inline std::function<void()> questNavigation;
    // The quest record's head-quest toggle (get, set).
    static inline std::function<bool()> getHeadQuestToggle;
    static inline std::function<void(bool)> setHeadQuestToggle;

    // The current scene's panel, or nullptr.
    static UIQuest* Current();
    // The first run's intro end: the head-quest toggle is pressed when it reads off. The
    // record's getter answers true, so this changes nothing today. Safe without a panel.
    static void OpenHeadQuestToggle();

    void Awake() override;
    void Show() override;
    void Hide() override {}

    void SetText(const engine::LocalizedString& local, bool finger);
    void SetCheck(bool value);
    void SetProgressText(int needyCount, int haveCount);
    void SetIcon(const QuestScriptable* quest);
    void QuestClick();
    void ButtonHeadQuestToggle();
    void WiggleQuestIcon();
    // Listens to the head-quest toggle; does nothing.
    void ShowHeadQuest() {}

private:
    void ActiveLook();
    static inline engine::Ref<UIQuest> current;
};
