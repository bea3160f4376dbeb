/*
 * Makes UI elements from templates and keeps track of them as the current screen, pop-ups,
 * always-visible elements and side buttons. Each of these paths looks up its template, has Make
 * create the element under a root, and then calls Show; screens and side buttons also get their
 * show animation started here. Removal goes through the element's own Hide, which decides how it
 * leaves. The lists hold Refs that can go null when an element is destroyed elsewhere, so each use
 * tests them first. Update moves the side buttons towards their places every frame.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/foundation/GameObserver.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIScreenFade.h"
#include "game/ui/UITemplate.h"

using namespace engine;

void UIManager::Awake() {
    AddSideButton("UI/Side/Inventory", "");
    ShowAlwaysViewUI("UI/Side/Setting");
    ShowAlwaysViewUI("UI/Recent");
    // The bars of systems switched on in an earlier scene come back with the new scene's
    // screens, before the hero looks them up to fill them.
    if (UIHooks::HungerSystemApplied()) ShowAlwaysViewUI("UI/HungerUI");
    if (UIHooks::StaminaSystemApplied()) ShowAlwaysViewUI("UI/StaminaUI");
    UIHooks::InitSettingOnStartGame();
    // Called once for the present state; the listener below repeats it whenever the survey option
    // changes.
    SurveyButtonCheck();
    GameObserverStatic::SetListener(this, GameObserverType::Option::ON_CHANGE_SURVEY, [this] { SurveyButtonCheck(); });
}

UIManager* UIManager::Require(const char* who) {
    UIManager* m = Instance();
    if (!m) Log::Error("{}: no UIManager in the scene", who);
    return m;
}

void UIManager::AddClickListener(Component* owner, const char* who, std::function<void()> fn) {
    // The Button must sit on the owner's own object; without one the error is logged and fn is
    // dropped.
    Button* b = owner->GetSceneObject()->GetComponent<Button>();
    if (!b) {
        Log::Error("{} on '{}': no Button on its object", who, owner->GetSceneObject()->GetName());
        return;
    }
    b->onClick.AddListener(std::move(fn));
}

// Runs after Awake has built the bars and buttons, so the fade is created later than they are.
void UIManager::Start() { ScreenFadeOut(nullptr, true); }

void UIManager::Update() { LayoutSideButtons(Time::DeltaTime()); }

Transform* UIManager::RootOr(const Ref<RectTransform>& root, const char* name) {
    if (RectTransform* r = root.Get()) return r->GetTransform();
    // A root left unset costs only the placement: the element is still made, under the manager's
    // object.
    Log::Error("UIManager: '{}' is not set; using the manager's own object", name);
    return GetTransform();
}

UIBase* UIManager::Make(Template* t, Transform* parent, const std::string& path, const char* who) {
    SceneObject* made = Instantiate(t, parent ? parent : GetTransform());
    UIBase* ui = made ? made->GetComponent<UIBase>() : nullptr;
    if (!ui) {  // only when waking it took its own UIBase away
        // Destroyed at once, so a failed Make leaves no stray object and callers need only test
        // for null.
        if (made) GetWorld().DestroyImmediate(made);
        Log::Error("{}: '{}' could not be made with its UIBase", who, path);
    }
    return ui;
}

UIBase* UIManager::GetScreen() const {
    UIBase* s = screenUI.Get();
    // A screen already marked for destruction counts as no screen, so ShowScreen and HideScreen do
    // not hide it again.
    return s && !s->GetSceneObject()->IsDestroying() ? s : nullptr;
}

UIBase* UIManager::ShowScreen(const std::string& resourcePath, std::function<void(UIBase*)> onComplete) {
    // Checked before the current screen goes, so a bad path leaves everything as it was.
    Template* t = ui_template::FindWithUIBase(resourcePath, "UIManager.ShowScreen");
    if (!t) return nullptr;
    // A hide that animates takes time, so the old screen can still be visible while the new one is
    // made and shown.
    if (UIBase* current = GetScreen()) current->Hide();

    UIBase* screen = Make(t, RootOr(uiRoot, "uiRoot"), resourcePath, "UIManager.ShowScreen");
    if (!screen) return nullptr;
    // Stored before Show, so code that the new screen runs there already gets it from GetScreen.
    screenUI = Ref<UIBase>(screen);
    screen->Show();
    Ref<UIManager> self(this);
    screen->ShowAnimation([self, onComplete = std::move(onComplete)] {
        // A later ShowScreen inside the animation hands over the newer screen.
        if (onComplete) onComplete(self ? self->screenUI.Get() : nullptr);
    });
    // Set last, so the path is not yet filled in here while Show runs, nor in an onComplete that
    // fires at once for NONE.
    screen->RESOURCE_PATH = resourcePath;
    return screen;
}

void UIManager::HideScreen() {
    if (UIBase* s = GetScreen()) s->Hide();
}

UIBase* UIManager::ShowPopup(const std::string& resourcePath) {
    const char* who = "UIManager.ShowPopup";
    Template* t = ui_template::FindWithUIBase(resourcePath, who);
    UIBase* popup = t ? Make(t, GetTransform(), resourcePath, who) : nullptr;
    if (!popup) return nullptr;
    popupList.emplace_back(popup);
    // No ShowAnimation follows, unlike for screens; a pop-up that should animate has to start it
    // itself.
    popup->Show();
    return popup;
}

void UIManager::HideAllPopup() {
    std::vector<Ref<UIBase>> popups;
    // Emptied before any Hide runs, because a Hide that opens or closes pop-ups would otherwise
    // change the list during the loop. A pop-up opened meanwhile lands in the fresh list and stays
    // open.
    popups.swap(popupList);
    for (const Ref<UIBase>& p : popups)
        if (UIBase* u = p.Get()) u->Hide();
}

UIBase* UIManager::ShowAlwaysViewUI(const std::string& resourcePath) {
    const char* who = "UIManager.ShowAlwaysViewUI";
    Template* t = ui_template::FindWithUIBase(resourcePath, who);
    UIBase* ui = t ? Make(t, RootOr(alwaysUIBackRoot, "alwaysUIBackRoot"), resourcePath, who) : nullptr;
    if (!ui) return nullptr;
    ui->Show();
    ui->RESOURCE_PATH = resourcePath;
    alwaysViewUI.emplace_back(ui);
    return ui;
}

void UIManager::GenerateUI(const std::string& path) {
    if (UIManager* m = Instance()) {
        m->ShowAlwaysViewUI(path);
    } else {
        Log::Error("UIManager.GenerateUI: no UIManager in the scene for '{}'", path);
    }
}

static void MoveAlways(const std::vector<Ref<UIBase>>& list, const std::string& path,
                       const Ref<RectTransform>& root, const char* rootName) {
    for (const Ref<UIBase>& r : list) {
        UIBase* u = r.Get();
        // Only the first live element with this path is moved; a second one made from the same
        // template stays where it is.
        if (!u || u->RESOURCE_PATH != path) continue;
        RectTransform* to = root.Get();
        if (!to) {
            Log::Error("UIManager: '{}' is not set; '{}' stays where it is", rootName, path);
            return;
        }
        u->GetTransform()->SetParent(to->GetTransform(), true);
        return;
    }
}

void UIManager::BringFrontAlwaysUI(const std::string& path) {
    MoveAlways(alwaysViewUI, path, alwaysUIFrontRoot, "alwaysUIFrontRoot");
}

void UIManager::BringBackAlwaysUI(const std::string& path) {
    MoveAlways(alwaysViewUI, path, alwaysUIBackRoot, "alwaysUIBackRoot");
}

void UIManager::ShowAllAlwaysViewUI() {
    // Loops over a copy, since a Show that adds or removes an always-visible element would
    // invalidate iterators into the real list.
    for (const Ref<UIBase>& r : std::vector<Ref<UIBase>>(alwaysViewUI))
        if (UIBase* u = r.Get()) u->Show();
}

void UIManager::HideAllAlwaysViewUI() {
    for (const Ref<UIBase>& r : std::vector<Ref<UIBase>>(alwaysViewUI))
        if (UIBase* u = r.Get()) u->Hide();
}

void UIManager::DestroyAlwaysViewUI(const std::string& containName) {
    std::vector<Ref<UIBase>> keep, gone;
    for (const Ref<UIBase>& r : alwaysViewUI) {
        UIBase* u = r.Get();
        // Matches any part of the object's name, not the template path, and is case-sensitive:
        // "Survey" finds "SurveyButton" but not "survey". Dead references never match and stay in
        // the list.
        bool match = u && u->GetSceneObject()->GetName().find(containName) != std::string::npos;
        (match ? gone : keep).push_back(r);
    }
    // The list is updated before the hides, so code run by a Hide no longer finds the removed
    // elements in it.
    alwaysViewUI.swap(keep);
    for (const Ref<UIBase>& r : gone)
        if (UIBase* u = r.Get()) u->Hide();
}

UIBase* UIManager::AddSideButton(const std::string& path, const std::string& guid) {
    for (const SideButtonData& d : sideButtons)
        if (d.Path == path && d.Guid == guid) return nullptr;
    const char* who = "UIManager.AddSideButton";
    Template* t = ui_template::FindWithUIBase(path, who);
    UIBase* button = t ? Make(t, RootOr(sideButtonRoot, "sideButtonRoot"), path, who) : nullptr;
    if (!button) return nullptr;
    button->Show();
    button->ShowAnimation();
    sideButtons.push_back({path, Ref<UIBase>(button), guid});
    return button;
}

void UIManager::RemoveSideButton(const std::string& path, std::optional<std::string> guid) {
    if (!guid) return;  // every entry has a guid; none matches an absent one
    auto it = std::find_if(sideButtons.begin(), sideButtons.end(),
                           [&](const SideButtonData& d) { return d.Path == path && d.Guid == *guid; });
    if (it == sideButtons.end()) return;
    // Copied out because erase invalidates the iterator. With the entry gone before Hide, the
    // remaining buttons start closing the gap while this one leaves.
    Ref<UIBase> button = it->UI;
    sideButtons.erase(it);
    if (UIBase* b = button.Get()) b->Hide();
}

void UIManager::ShowSideButton() {
    if (RectTransform* r = sideButtonRoot.Get()) r->GetSceneObject()->SetActive(true);
}

void UIManager::HideSideButton() {
    if (RectTransform* r = sideButtonRoot.Get()) r->GetSceneObject()->SetActive(false);
}

void UIManager::LayoutSideButtons(float dt) {
    // Capped at the whole gap: a slow frame lands on the target instead of flying past it.
    const float k = std::min(dt * SIDE_BUTTON_SPEED, 1.f);
    float s = 0.f;
    for (const SideButtonData& d : sideButtons) {
        UIBase* ui = d.UI.Get();
        // A destroyed button takes no space, so those after it move up into its place.
        if (!ui) continue;
        RectTransform* rect = ui->GetSceneObject()->GetComponent<RectTransform>();
        if (!rect) continue;
        const float h = rect->GetRect().height;
        Transform* tf = ui->GetTransform();
        const Vector3 p = tf->GetLocalPosition();
        // Stacks downwards by centres: with heights of 100 and a gap of 10, s runs 0, -110, -220
        // and the targets are 50, -60, -170.
        const Vector3 target(0.f, s + h * 0.5f, 0.f);
        // Covers a share of the remaining distance each frame, which slows the button as it
        // arrives: with k = 0.25 and 80 units left it moves 20, then 15.
        tf->SetLocalPosition(p + (target - p) * k);
        s -= h + sideButtonGap;
    }
}

void UIManager::Fade(bool cover, std::function<void()> onComplete, bool isDestroy) {
    Template* t = ui_template::Find("UI/Screen Fade", cover ? "UIManager.ScreenFadeIn" : "UIManager.ScreenFadeOut");
    // When the template or its component is missing, the function returns without running
    // onComplete.
    if (!t) return;
    SceneObject* made = Instantiate(t, GetTransform());
    UIScreenFade* fade = made ? made->GetComponent<UIScreenFade>() : nullptr;
    if (!fade) {
        if (made) GetWorld().DestroyImmediate(made);
        Log::Error("UIManager: 'UI/Screen Fade' has no UIScreenFade; no fade");
        return;
    }
    // ScreenFadeIn passes cover as true and so ends in the fade's Hide, while ScreenFadeOut ends
    // in its Show.
    if (cover)
        fade->Hide(std::move(onComplete), isDestroy);
    else
        fade->Show(std::move(onComplete), isDestroy);
}

void UIManager::ScreenFadeOut(std::function<void()> onComplete, bool isDestroy) {
    Fade(false, std::move(onComplete), isDestroy);
}

void UIManager::ScreenFadeIn(std::function<void()> onComplete, bool isDestroy) {
    Fade(true, std::move(onComplete), isDestroy);
}

void UIManager::SurveyButtonCheck() {
    // Removal goes by object name but creation by template path, so the made object's name has to
    // contain "Survey" for the two to meet.
    if (UIHooks::SurveyAnswered())
        DestroyAlwaysViewUI("Survey");
    else
        ShowAlwaysViewUI("UI/Side/Survey");
}
