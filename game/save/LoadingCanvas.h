#pragma once
// The screen of the app's first scene: waits for the SDK's event tracker, runs the cloud
// manager's start-up road, shows the update or the login panel when the road asks for them,
// then loads the saved scene in the background behind the progress bar and the scene fade.
#include <memory>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/TaskUtil.h"
#include "game/save/SaveAccount.h"

class LoadingCanvas : public engine::Behaviour {
public:
    enum class LoadingType { SERVER = 0, GAME = 1 };

    static constexpr float TEXT_INTERVAL = 0.2f;
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float LOAD_DONE_PROGRESS = 0.9f;
    static inline const engine::Vector3 BAR_POSITION_LOADING{0.f, -670.f, 0.f};
    static inline const engine::Vector3 BAR_POSITION_LOGIN{0.f, 294.f, 0.f};
    static constexpr const char* SCREEN_FADE = "UI/Screen Fade";

    engine::Ref<engine::RectTransform> progressBarParent;
    engine::Ref<engine::Image> progressBar;
    engine::Gradient progressBarColor;
    engine::Ref<engine::Text> progressText;
    LoadingType loadingType = LoadingType::SERVER;
    int loadingCount = 0;
    engine::Ref<engine::Button> guestLoginButton;
    engine::Ref<engine::Button> googleLoginButton;
    engine::Ref<engine::Button> appleLoginButton;
    engine::Ref<engine::Transform> updatePanel;
    engine::Ref<engine::SceneObject> loginScreen;
    engine::Ref<engine::SceneObject> updateScreen;
    // The store page the update panel opens.
    std::string storeUrl;

    template <class A>
    void Fields(A& a) {
        a("progressBarParent", progressBarParent)("progressBar", progressBar)("progressBarColor", progressBarColor)(
            "progressText", progressText)("loadingType", loadingType)("loadingCount", loadingCount)(
            "guestLoginButton", guestLoginButton)("googleLoginButton", googleLoginButton)(
            "appleLoginButton", appleLoginButton)("updatePanel", updatePanel)("loginScreen", loginScreen)(
            "updateScreen", updateScreen)("storeUrl", storeUrl);
    }

    void Start() override;

    void ButtonToStore();
    void OnCheckComplete(AccountLoginType type);
    void OnUpdate();
    void GameStart();
    void LoginCancel();
    void Login(AccountLoginType type);
    void ShowLoginPanel();

    // The scene GameStart loads: the saved one when the game has it, else "Intro" before
    // the opening cut-scene has been seen and "Game" after.
    static std::string SceneToLoad();

    const std::shared_ptr<engine::AsyncOperation>& LoadOperation() const { return operation; }
    bool Fading() const { return fade; }

private:
    void TextPass();
    void SetProgress(float value);
    void LoadStep();
    void SetButtonsInteractable(bool value);
    // The login panel as a first launch shows it: panel on, bar off at the panel's place.
    void ToLoginPanel();

    std::shared_ptr<engine::AsyncOperation> operation;
    float timer = 0;
    bool fade = false;
    std::shared_ptr<TaskUtil::WhileTaskMethod> loadTask;
};

template <>
struct engine::EnumNames<LoadingCanvas::LoadingType> {
    using T = LoadingCanvas::LoadingType;
    static constexpr std::pair<T, std::string_view> table[] = {{T::SERVER, "SERVER"}, {T::GAME, "GAME"}};
};
