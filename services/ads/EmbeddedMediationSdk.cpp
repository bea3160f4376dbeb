#include "services/ads/EmbeddedMediationSdk.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace services {

namespace {

// Work due at a point of real time since start-up, run in the update phase of the first
// frame that reaches it.
class RealtimeTimers : public engine::WorldSystem {
public:
    explicit RealtimeTimers(engine::World& w) : WorldSystem(w) {}

    // Ids start at 1, which leaves 0 free to mean no timer. A negative delay counts as 0. An entry
    // added while OnUpdate is running callbacks waits for the next pass.
    uint64_t After(float seconds, std::function<void()> fn) {
        entries.push_back({++lastId, world.GetTime().realtimeSinceStartup + std::max(0.f, seconds), std::move(fn)});
        return lastId;
    }
    // Only empties the callback; the entry itself is erased by the next OnUpdate. An unknown id is
    // ignored.
    void Cancel(uint64_t id) {
        for (auto& e : entries)
            if (e.id == id) e.fn = nullptr;
    }
    void OnUpdate() override {
        if (entries.empty()) return;
        const double now = world.GetTime().realtimeSinceStartup;
        // Due entries are moved out before any callback runs, because a callback may call After or
        // Cancel and change `entries` under the loop. They run in the order they were added, not
        // by due time.
        std::vector<Entry> due;
        for (auto it = entries.begin(); it != entries.end();) {
            if (!it->fn) {
                it = entries.erase(it);
            } else if (it->due <= now) {
                due.push_back(std::move(*it));
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& e : due) world.Guard("embedded ad timer", e.fn);
    }

private:
    struct Entry {
        uint64_t id;
        double due;
        std::function<void()> fn;
    };
    std::vector<Entry> entries;
    uint64_t lastId = 0;
};

AdInfo Info(const std::string& id, const std::string& format) { return {id, format, "Embedded", "", 0.0}; }

bool Offline() {
    return engine::Application::GetInternetReachability() == engine::NetworkReachability::NotReachable;
}

// `field` comes in holding the default and is written only after both checks, so -1 or a string
// leaves it alone while 0 is accepted.
void ReadTiming(const nlohmann::json& doc, const std::string& file, const char* name, float& field) {
    if (!doc.contains(name)) {
        engine::Log::Error("{}: /{}: missing; the default {} s is used", file, name, field);
        return;
    }
    const nlohmann::json& j = doc[name];
    if (!j.is_number() || j.get<double>() < 0) {
        engine::Log::Error("{}: /{}: expected a number of seconds, not negative, got {}; the default {} s is used", file, name,
                           j.dump(), field);
        return;
    }
    field = j.get<float>();
}

}  // namespace

EmbeddedAdTimings EmbeddedAdTimings::Read(const std::string& file) {
    EmbeddedAdTimings t;
    if (!engine::Resources::FileExists(file)) return t;
    engine::ReadContext context = engine::Resources::MakeContext(file);
    auto doc = engine::Resources::ReadJson(file, context);
    const std::string name = engine::Resources::DisplayName(file);
    if (!doc) return t;
    if (!doc->is_object()) {
        engine::Log::Error("{}: expected an object; the default timings are used", name);
        return t;
    }
    ReadTiming(*doc, name, "loadSeconds", t.loadSeconds);
    ReadTiming(*doc, name, "rewardSeconds", t.rewardSeconds);
    ReadTiming(*doc, name, "interstitialSeconds", t.interstitialSeconds);
    return t;
}

EmbeddedMediationSdk::EmbeddedMediationSdk() = default;
EmbeddedMediationSdk::EmbeddedMediationSdk(EmbeddedAdTimings t) : timingsRead(true), timings(t) {}

// Pending timers and posts need no cancelling here: when the members go, `alive` expires, and each
// callback checks that before it touches this object.
EmbeddedMediationSdk::~EmbeddedMediationSdk() {
    // The process-wide default goes after the world; its stand-in went with it.
    if (!engine::World::HasCurrent()) return;
    if (engine::SceneObject* o = showing.object.Get()) engine::World::Current().Destroy(o);
}

// Reads the file at most once, on first need. With timings passed to the constructor the flag is
// already set and the file is not read.
const EmbeddedAdTimings& EmbeddedMediationSdk::Timings() {
    if (!timingsRead) {
        timingsRead = true;
        timings = EmbeddedAdTimings::Read();
    }
    return timings;
}

uint64_t EmbeddedMediationSdk::After(float seconds, std::function<void()> fn) {
    std::weak_ptr<char> life = alive;
    return engine::World::Current().GetSystem<RealtimeTimers>().After(seconds, [life, fn = std::move(fn)] {
        if (!life.expired()) fn();
    });
}

void EmbeddedMediationSdk::Cancel(uint64_t timer) {
    if (timer && engine::World::HasCurrent()) engine::World::Current().GetSystem<RealtimeTimers>().Cancel(timer);
}

void EmbeddedMediationSdk::ShowMediationDebugger() {
    engine::Log::Info("mediation debugger: embedded mediation, initialised {}, one stand-in network", initialized.load());
}

void EmbeddedMediationSdk::InitializeSdk() {
    std::weak_ptr<char> life = alive;
    engine::World::Current().GetSystem<MainThreadPost>().Post([this, life] {
        if (life.expired()) return;
        // Set before the event, so a listener that asks IsInitialized gets true.
        initialized = true;
        onSdkInitialized.Invoke(SdkConfiguration{true});
    });
}

bool EmbeddedMediationSdk::IsReady(const char* format, const std::string& id) const {
    const auto& slot = units[Slot(format)];
    auto it = slot.find(id);
    return it != slot.end() && it->second.ready;
}

void EmbeddedMediationSdk::Load(FullscreenCallbacks& callbacks, const char* format, const std::string& id) {
    Unit& unit = units[Slot(format)][id];
    // One answer per load in progress, as the real SDK does; a loaded ad stays loaded.
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    const std::string fmt = format;
    unit.timer = After(Timings().loadSeconds, [this, &callbacks, fmt, id] {
        Unit& u = units[Slot(fmt)][id];
        // Cleared before the answer is raised, so a loadFailed listener can call Load again at
        // once; with `loading` still set that retry would be dropped.
        u.loading = false;
        u.timer = 0;
        // Reachability is judged when the answer is due, not when the load was asked for.
        if (Offline()) {
            Raise(callbacks.loadFailed, id, AdError{ErrorCode::NoNetwork, "No network connection"});
            return;
        }
        u.ready = true;
        Raise(callbacks.loaded, id, Info(id, fmt));
    });
}

void EmbeddedMediationSdk::Show(FullscreenCallbacks& callbacks, const char* format, const std::string& id) {
    AdInfo info = Info(id, format);
    // Refusals go through a zero-second timer, so the caller gets displayFailed after Show has
    // returned.
    auto fail = [this, &callbacks, id, info](ErrorCode code, std::string message) {
        After(0, [this, &callbacks, id, info, code, message] {
            Raise(callbacks.displayFailed, id, AdError{code, message}, info);
        });
    };
    if (showing.object) return fail(ErrorCode::FullscreenAdAlreadyShowing, "Another ad is showing");
    if (!IsReady(format, id)) return fail(ErrorCode::FullscreenAdNotReady, "No ad is loaded");
    // Spent only after both checks, so an ad refused because another is on screen stays loaded.
    // Each load pays for one show.
    units[Slot(format)][id].ready = false;
    showing.format = format;
    showing.id = id;
    BuildStandIn(format);
    // Like the real SDK, never inside the show call.
    After(0, [this, &callbacks, id, info] {
        Raise(callbacks.displayed, id, info);
        Raise(callbacks.revenuePaid, id, info);
    });
    const bool isRewarded = showing.format == "REWARDED";
    // Added after the displayed callback's timer, and timers run in the order added, so displayed
    // comes before hidden even when this timing is 0. For a rewarded ad, reaching this point earns
    // the reward.
    showing.timer = After(isRewarded ? Timings().rewardSeconds : Timings().interstitialSeconds,
                          [this, isRewarded] { Finish(isRewarded); });
}

void EmbeddedMediationSdk::CloseShowingAd() {
    if (!showing.object && showing.id.empty()) return;
    // Left running, the timer would end whichever ad is showing when it fires: close at 1 s, show
    // another at 2 s, and a 3 s timer would finish the second after 1 s.
    Cancel(showing.timer);
    Finish(false);
}

void EmbeddedMediationSdk::Finish(bool rewardEarned) {
    if (engine::SceneObject* o = showing.object.Get()) engine::World::Current().Destroy(o);
    // State is taken out and reset before any callback, so a hidden listener can show the next ad
    // at once without meeting FullscreenAdAlreadyShowing.
    Showing done = std::move(showing);
    showing = Showing{};
    if (done.id.empty()) return;
    FullscreenCallbacks& callbacks = done.format == "REWARDED" ? rewarded : interstitial;
    AdInfo info = Info(done.id, done.format);
    if (rewardEarned) Raise(callbacks.rewardReceived, done.id, Reward{"reward", 1}, info);
    Raise(callbacks.hidden, done.id, info);
}

void EmbeddedMediationSdk::BuildStandIn(const std::string& format) {
    using namespace engine;
    World& world = World::Current();
    SceneObject* root = world.CreateObject("MediationAd");
    world.DontDestroyOnLoad(root);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(32767);  // above every screen of the game
    root->AddComponent<GraphicRaycaster>();

    auto rect = [&](const char* name, Transform* parent) {
        SceneObject* o = world.CreateObject(name, parent);
        return o->AddComponent<RectTransform>();
    };
    RectTransform* cover = rect("Background", root->GetTransform());
    cover->SetAnchors({0, 0}, {1, 1});
    cover->SetOffsetMin({0, 0});
    cover->SetOffsetMax({0, 0});
    Image* back = cover->GetSceneObject()->AddComponent<Image>();
    back->SetColor(Color{0.f, 0.f, 0.f, 0.85f});

    RectTransform* label = rect("Label", cover->GetTransform());
    label->SetSizeDelta({800, 200});
    Text* text = label->GetSceneObject()->AddComponent<Text>();
    text->SetText(format == "REWARDED" ? "Rewarded ad" : "Interstitial ad");
    text->fontSize = 64;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;

    RectTransform* close = rect("CloseButton", cover->GetTransform());
    close->SetAnchors({1, 1}, {1, 1});
    close->SetPivot({1, 1});
    close->SetSizeDelta({120, 120});
    close->SetAnchoredPosition({-24, -24});
    close->GetSceneObject()->AddComponent<Image>();
    Button* button = close->GetSceneObject()->AddComponent<Button>();
    std::weak_ptr<char> life = alive;
    button->onClick.AddListener([this, life] {
        if (!life.expired()) CloseShowingAd();
    });
    RectTransform* x = rect("Label", close->GetTransform());
    x->SetSizeDelta({120, 120});
    Text* xText = x->GetSceneObject()->AddComponent<Text>();
    xText->SetText("X");
    xText->fontSize = 64;
    xText->alignment = TextAnchor::MiddleCenter;
    // The X covers the whole 120 by 120 button, so it must let clicks through to the button
    // beneath.
    xText->raycastTarget = false;
    showing.object = root;
}

void EmbeddedMediationSdk::CreateBanner(const std::string& id, int) {
    BannerState& b = banners[id];
    // Creating the same id again drops the pending answer and starts the wait over, so one answer
    // comes, not two.
    Cancel(b.timer);
    b.timer = After(Timings().loadSeconds, [this, id] {
        banners[id].timer = 0;
        if (Offline()) {
            Raise(banner.loadFailed, id, AdError{ErrorCode::NoNetwork, "No network connection"});
            return;
        }
        Raise(banner.loaded, id, Info(id, "BANNER"));
    });
}

// Creates the entry if needed, so a banner may be marked shown before its load answers or before
// CreateBanner.
void EmbeddedMediationSdk::ShowBanner(const std::string& id) { banners[id].shown = true; }
void EmbeddedMediationSdk::HideBanner(const std::string& id) {
    if (auto it = banners.find(id); it != banners.end()) it->second.shown = false;
}
void EmbeddedMediationSdk::DestroyBanner(const std::string& id) {
    if (auto it = banners.find(id); it != banners.end()) {
        // Has to come before the erase: the pending callback indexes `banners` and would bring the
        // entry back.
        Cancel(it->second.timer);
        banners.erase(it);
    }
}
bool EmbeddedMediationSdk::IsBannerShown(const std::string& id) const {
    auto it = banners.find(id);
    return it != banners.end() && it->second.shown;
}

}  // namespace services
