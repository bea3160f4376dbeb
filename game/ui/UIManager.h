#pragma once
// The game scene's screens: one current screen, pop-ups, always-visible elements and the
// column of side buttons, every one made from a "UI/" template under one of the manager's
// roots; plus the scene fades. Lives on the game scene's canvas and dies with the scene.
//
// Every operation that is handed a path first checks that it names a template with a UIBase
// on its root; when not, it logs one error, makes nothing and changes nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/content/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Singleton.h"
#include "game/ui/SideButtonData.h"
#include "game/ui/UIBase.h"

class UIManager : public SingletonInstance<UIManager> {
public:
    // How fast side buttons glide to their place: the share of the gap closed per second,
    // before the per-frame share is capped at all of it.
    static constexpr float SIDE_BUTTON_SPEED = 20.f;

    engine::Ref<engine::RectTransform> uiRoot;
    engine::Ref<engine::RectTransform> alwaysUIBackRoot;
    engine::Ref<engine::RectTransform> alwaysUIFrontRoot;
    engine::Ref<engine::RectTransform> sideButtonRoot;
    float sideButtonGap = 10.f;

    template <class A>
    void Fields(A& a) {
        a("uiRoot", uiRoot)("alwaysUIBackRoot", alwaysUIBackRoot)("alwaysUIFrontRoot", alwaysUIFrontRoot)(
            "sideButtonRoot", sideButtonRoot)("sideButtonGap", sideButtonGap);
    }

    // The scene's manager, or nullptr after one error naming `who`.
    static UIManager* Require(const char* who);
    // Adds fn as a click listener of the Button on owner's object (one error when none).
    static void AddClickListener(engine::Component* owner, const char* who, std::function<void()> fn);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Screens: at most one. The previous one is hidden (its own Hide decides its fate);
    // onComplete gets the manager's current screen when the show animation ends.
    UIBase* ShowScreen(const std::string& resourcePath, std::function<void(UIBase*)> onComplete = nullptr);
    void HideScreen();
    // The current screen, or nullptr once it has destroyed itself.
    UIBase* GetScreen() const;

    UIBase* ShowPopup(const std::string& resourcePath);
    void HideAllPopup();
    const std::vector<engine::Ref<UIBase>>& Popups() const { return popupList; }

    UIBase* ShowAlwaysViewUI(const std::string& resourcePath);
    static void GenerateUI(const std::string& path);
    void BringFrontAlwaysUI(const std::string& path);
    void BringBackAlwaysUI(const std::string& path);
    void ShowAllAlwaysViewUI();
    void HideAllAlwaysViewUI();
    void DestroyAlwaysViewUI(const std::string& containName);
    const std::vector<engine::Ref<UIBase>>& AlwaysViewUI() const { return alwaysViewUI; }

    UIBase* AddSideButton(const std::string& path, const std::string& guid = "");
    // The first entry of that path and guid. Left out, the guid matches no entry: every
    // button has a guid, the empty text by default, and none is not the empty text.
    void RemoveSideButton(const std::string& path, std::optional<std::string> guid = std::nullopt);
    void ShowSideButton();
    void HideSideButton();
    const std::vector<SideButtonData>& SideButtons() const { return sideButtons; }
    // One frame of the side-button glide, for frame time dt.
    void LayoutSideButtons(float dt);

    // Uncovers the game (a fresh "UI/Screen Fade" opening) / covers it (closing).
    void ScreenFadeOut(std::function<void()> onComplete = nullptr, bool isDestroy = true);
    void ScreenFadeIn(std::function<void()> onComplete = nullptr, bool isDestroy = true);

    // The survey opener is shown until the survey is answered, then removed.
    void SurveyButtonCheck();

private:
    // Makes the checked template under `parent` and returns its root's UIBase, or nullptr
    // having made nothing.
    UIBase* Make(engine::Template* t, engine::Transform* parent, const std::string& path, const char* who);
    engine::Transform* RootOr(const engine::Ref<engine::RectTransform>& root, const char* name);
    void Fade(bool cover, std::function<void()> onComplete, bool isDestroy);

    engine::Ref<UIBase> screenUI;
    std::vector<engine::Ref<UIBase>> popupList;
    std::vector<engine::Ref<UIBase>> alwaysViewUI;
    std::vector<SideButtonData> sideButtons;
};
