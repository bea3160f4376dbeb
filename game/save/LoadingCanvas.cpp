/*
 * Drives the first screen from start-up to the saved scene. Start hides the panels, wires the
 * login buttons and waits on the event tracker, then hands DatabaseManager five callbacks; from
 * there the manager decides whether the login panel, the update panel or the game comes next.
 * GameStart begins a background load with activation held back, and LoadStep eases the bar towards
 * its progress until the fade lets the scene in. Callbacks into the canvas hold a Ref and look it
 * up on each call, doing nothing when it comes back null.
 */
#include "game/save/LoadingCanvas.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tween.h"
#include "game/save/DatabaseManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/EventTracker.h"
#include "game/ui/UIScreenFade.h"
#include "game/ui/UITemplate.h"

using namespace engine;

namespace {

// Switches the whole scene object that carries the component, not the component alone; an unset
// reference is skipped.
void SetObjectActive(Component* c, bool value) {
    if (c) c->GetSceneObject()->SetActive(value);
}

}  // namespace

void LoadingCanvas::Start() {
    if (SceneObject* o = loginScreen.Get()) o->SetActive(false);
    SetObjectActive(progressText.Get(), false);
    SetObjectActive(progressBarParent.Get(), false);
    if (SceneObject* o = updateScreen.Get()) o->SetActive(false);
    if (Image* bar = progressBar.Get()) bar->SetFillAmount(0.f);
    loadingType = LoadingType::SERVER;

    Application::SetTargetFrameRate(TARGET_FRAME_RATE);

    Ref<LoadingCanvas> self(this);
    // The type is captured by value, so one lambda serves the three buttons and each listener
    // still passes its own login type to Login.
    auto hook = [self](Ref<Button> button, AccountLoginType type) {
        if (Button* b = button.Get()) b->onClick.AddListener([self, type] {
            if (LoadingCanvas* c = self.Get()) c->Login(type);
        });
    };
    hook(guestLoginButton, AccountLoginType::GUEST);
    hook(googleLoginButton, AccountLoginType::GOOGLE);
    hook(appleLoginButton, AccountLoginType::APPLE);
    SetObjectActive(googleLoginButton.Get(), true);
    SetObjectActive(appleLoginButton.Get(), false);

    TaskUtil::TaskWhile(this, TEXT_INTERVAL, 0.f, [self] {
        if (LoadingCanvas* c = self.Get()) c->TextPass();
    });
    // An analytics service that never comes up must not keep the player out: the tracker
    // gives up after its timeout and queues nothing more.
    TaskUtil::TaskWaitUntil(
        this,
        [self] {
            LoadingCanvas* c = self.Get();
            if (!c) return;
            DatabaseManager::Instance()->CheckCloudDependenciesAndLoad(
                [self](AccountLoginType type) { if (LoadingCanvas* x = self.Get()) x->OnCheckComplete(type); },
                [self] { if (LoadingCanvas* x = self.Get()) x->OnUpdate(); },
                [self] { if (LoadingCanvas* x = self.Get()) x->GameStart(); },
                [self] { if (LoadingCanvas* x = self.Get()) x->LoginCancel(); },
                [self](float value) { if (LoadingCanvas* x = self.Get()) x->SetProgress(value); }, c);
        },
        [] { return Lumbrook::EventTracker::IsInitialized() || Lumbrook::EventTracker::HasGivenUp(); });
}

void LoadingCanvas::TextPass() {
    // Raised before use and wrapped after, so the dots run 1, 2, 3, 1: at 2 the count becomes 3,
    // three dots are written, and 3 % 3 sets it back to 0.
    ++loadingCount;
    std::string text = loadingType == LoadingType::SERVER ? "Server Loading" : "Game Loading";
    text.append(static_cast<size_t>(loadingCount), '.');
    loadingCount %= 3;
    if (Text* t = progressText.Get()) t->SetText(std::move(text));
}

void LoadingCanvas::SetProgress(float value) {
    if (Image* bar = progressBar.Get()) bar->SetFillAmount(value);
}

void LoadingCanvas::ButtonToStore() {
    if (storeUrl.empty()) {
        Log::Error("LoadingCanvas: no store address is set");
        return;
    }
    Application::OpenURL(storeUrl);
}

void LoadingCanvas::OnCheckComplete(AccountLoginType type) {
    RectTransform* bar = progressBarParent.Get();
    SetObjectActive(bar, true);
    if (bar) bar->SetLocalPosition(BAR_POSITION_LOADING);
    if (type == AccountLoginType::NONE) {
        // The bar switched on above goes off again here, and moves from its loading place to its
        // place for the login panel.
        ToLoginPanel();
        return;
    }
    // Shown before the sign-in starts: a cancel that comes inside the call hides it for good.
    SetObjectActive(progressText.Get(), true);
    DatabaseManager* db = DatabaseManager::Instance();
    switch (type) {
        case AccountLoginType::GUEST: db->LoginGuest(); break;
        // True marks the road of a saved login; the button road in Login passes false.
        case AccountLoginType::GOOGLE: db->LoginGoogle(true); break;
        case AccountLoginType::APPLE: db->LoginApple(true); break;
        case AccountLoginType::NONE: break;
    }
}

void LoadingCanvas::ToLoginPanel() {
    ShowLoginPanel();
    RectTransform* bar = progressBarParent.Get();
    SetObjectActive(bar, false);
    if (bar) bar->SetLocalPosition(BAR_POSITION_LOGIN);
}

void LoadingCanvas::OnUpdate() {
    if (SceneObject* o = updateScreen.Get()) o->SetActive(true);
    if (Transform* panel = updatePanel.Get()) {
        panel->SetLocalScale(Vector3(0.f));
        Tweens::Scale(panel, Vector3(1.f), 0.5f).SetEase(Ease::OutBack);
    }
}

void LoadingCanvas::Login(AccountLoginType type) {
    SetObjectActive(progressBarParent.Get(), true);
    SetObjectActive(progressText.Get(), true);
    // Off before the sign-in starts: a cancel that comes at once must find them off to give
    // them back.
    SetButtonsInteractable(false);
    DatabaseManager* db = DatabaseManager::Instance();
    switch (type) {
        case AccountLoginType::APPLE: db->LoginApple(false); break;
        case AccountLoginType::GOOGLE: db->LoginGoogle(false); break;
        case AccountLoginType::GUEST: db->LoginGuest(); break;
        case AccountLoginType::NONE: Log::Error("LoadingCanvas: Login without a login type"); break;
    }
}

void LoadingCanvas::LoginCancel() {
    SetObjectActive(progressText.Get(), false);
    SetButtonsInteractable(true);
    // A saved login that had to sign in again never showed the panel: the buttons given back
    // must be ones the player can see.
    SceneObject* panel = loginScreen.Get();
    if (panel && !panel->ActiveInHierarchy()) ToLoginPanel();
}

void LoadingCanvas::SetButtonsInteractable(bool value) {
    for (const Ref<Button>& b : {guestLoginButton, googleLoginButton, appleLoginButton})
        if (Button* button = b.Get()) button->SetInteractable(value);
}

void LoadingCanvas::ShowLoginPanel() {
    if (SceneObject* o = loginScreen.Get()) o->SetActive(true);
}

std::string LoadingCanvas::SceneToLoad() {
    const SaveAccount& account = DatabaseManager::Account();
    // Without a latestSavedScene call the answer is "Intro". A saved name other than the two known
    // ones, say "Forest", gives "Game" if the opening was seen and "Intro" if not; a missing
    // introSeen call counts as not seen.
    const std::string saved = account.latestSavedScene ? account.latestSavedScene() : std::string("Intro");
    if (saved == "Intro" || saved == "Game") return saved;
    const bool introSeen = account.introSeen && account.introSeen();
    const std::string fallback = introSeen ? "Game" : "Intro";
    Log::Error("LoadingCanvas: the saved Scene \"{}\" is not a scene of the game; \"{}\" loads", saved, fallback);
    return fallback;
}

void LoadingCanvas::GameStart() {
    AnalyticsManager::Instance()->RetentionEvent();
    loadingType = LoadingType::GAME;
    SetProgress(0.f);
    operation = SceneManager::Get().LoadSceneAsync(SceneToLoad());
    if (!operation) return;  // logged by the scene manager
    // Keeps the loaded scene waiting until LoadStep allows it, so the bar can fill and the fade
    // can run first.
    operation->allowSceneActivation = false;
    timer = 0;
    fade = false;
    Ref<LoadingCanvas> self(this);
    // A second GameStart would otherwise leave two tasks stepping the same timer and bar.
    if (loadTask) loadTask->Kill();
    loadTask = TaskUtil::TaskWhile(this, 0.f, 0.f, [self] {
        if (LoadingCanvas* c = self.Get()) c->LoadStep();
    });
}

void LoadingCanvas::LoadStep() {
    Image* bar = progressBar.Get();
    // Without an operation there is nothing to follow and the task ends. Without a bar the fill
    // cannot reach 1, which is what starts the fade, so the scene is let in here instead of
    // waiting for ever.
    if (!operation || !bar) {
        if (operation && !bar) {
            Log::Error("LoadingCanvas: no progress bar; the scene activates at once");
            operation->allowSceneActivation = true;
        }
        if (loadTask) loadTask->Kill();
        return;
    }
    const float f = bar->GetFillAmount();
    // Unscaled time keeps the bar moving even when the game's time scale is 0.
    timer += Time::UnscaledDeltaTime();
    const float c = std::clamp(timer, 0.f, 1.f);
    const float p = operation->progress;
    float fill;
    if (p < LOAD_DONE_PROGRESS) {
        // Covers the share c of the way still left: at fill 0.2, progress 0.6 and timer 0.5 the
        // new fill is 0.4, and the next step starts from there. Reaching p restarts the timer, so
        // the next stretch begins gently.
        fill = f + (p - f) * c;
        if (fill >= p) timer = 0;
    } else {
        // At the end of the ease the bar is full exactly, never a rounding short of it.
        fill = c >= 1.f ? 1.f : f + (1.f - f) * c;
    }
    bar->SetFillAmount(fill);
    bar->SetColor(progressBarColor.Evaluate(fill));
    // The fade starts once per load: the task goes on running after it, and the flag turns the
    // later steps back.
    if (p < LOAD_DONE_PROGRESS || fill != 1.f || fade) return;
    fade = true;
    // The fade's callback owns a share of the operation, so it can still allow activation if the
    // canvas is gone by then.
    std::shared_ptr<AsyncOperation> op = operation;
    Template* t = ui_template::Find(SCREEN_FADE, "LoadingCanvas.GameStart");
    SceneObject* made = t ? Instantiate(t, GetTransform()) : nullptr;
    UIScreenFade* screenFade = made ? made->GetComponent<UIScreenFade>() : nullptr;
    if (!screenFade) {
        Log::Error("LoadingCanvas: no screen fade; the scene activates without it");
        op->allowSceneActivation = true;
        return;
    }
    screenFade->Hide([op] { op->allowSceneActivation = true; }, false);
}
