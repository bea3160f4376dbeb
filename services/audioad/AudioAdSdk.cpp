/*
 * Carries audio-ad callbacks to the main thread and provides the offline and the test
 * implementation of the SDK. Work posted from any thread waits in one locked, process-wide queue
 * until the main-thread object's Update takes the whole batch and runs it in posting order. Post
 * does not create that object, but both Initialize methods do, so initialisation has to come
 * before work that expects delivery. The test units write into their SDK's call list through a
 * plain reference, so that SDK must outlive them.
 */
#include "services/audioad/AudioAdSdk.h"

#include <deque>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace services {

namespace {
// Never destroyed: ad objects held in statics unhook from it in their own destructors at exit,
// whatever order the statics go in.
std::shared_ptr<IAudioAdSdk>& Slot() {
    static auto* s = new std::shared_ptr<IAudioAdSdk>();
    return *s;
}
std::mutex& QueueLock() {
    static std::mutex m;
    return m;
}
// Touched only with QueueLock held; callers take the lock themselves, as neither accessor does.
std::deque<std::function<void()>>& Queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
const char* Flag(bool b) { return b ? "true" : "false"; }
}  // namespace

AudioAdMainThread& AudioAdMainThread::Instance() {
    // An object already being destroyed is passed over, so a call during teardown makes a new one.
    if (AudioAdMainThread* a = instance.Get(); a && !a->IsDestroying()) return *a;
    engine::World& world = engine::World::Current();
    engine::SceneObject* o = world.CreateObject("AudioAdMainThread");
    auto* a = o->AddComponent<AudioAdMainThread>();
    // Without this a scene load would take the object away, and queued work would wait until
    // something called Instance again.
    world.DontDestroyOnLoad(o);
    return *a;
}

engine::SceneObject* AudioAdMainThread::Object() { return Instance().GetSceneObject(); }

// The shared reference is set here and not in Instance, so a component added by other means
// registers too.
void AudioAdMainThread::Awake() { instance = engine::Ref<AudioAdMainThread>(this); }

void AudioAdMainThread::OnDestroy() {
    // An old object that goes after its replacement has registered must not clear the
    // replacement's reference or queue.
    if (instance.Get() != this) return;
    instance.Reset();
    // Work posted for a world that is going has nobody left to hear it.
    std::lock_guard<std::mutex> lock(QueueLock());
    Queue().clear();
}

void AudioAdMainThread::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(QueueLock());
    Queue().push_back(std::move(fn));
}

size_t AudioAdMainThread::Pending() {
    std::lock_guard<std::mutex> lock(QueueLock());
    return Queue().size();
}

void AudioAdMainThread::Update() {
    std::unique_lock<std::mutex> lock(QueueLock());
    // Most frames have nothing posted, and a deque allocates even when empty.
    if (Queue().empty()) return;
    std::deque<std::function<void()>> batch;
    // Taking the batch and unlocking lets a callback call Post without deadlock. What it posts
    // waits for the next Update: with A and B queued and A posting C, this pass runs A and B, and
    // C runs in the next.
    batch.swap(Queue());
    lock.unlock();
    for (auto& fn : batch) GetWorld().Guard("audio ad callback", fn);
}

IAudioAdSdk& IAudioAdSdk::Current() {
    if (!Slot()) Slot() = std::make_shared<EmbeddedAudioAdSdk>();
    return *Slot();
}
void IAudioAdSdk::SetCurrent(std::shared_ptr<IAudioAdSdk> sdk) { Slot() = std::move(sdk); }

namespace {
class EmbeddedAudioAdUnit : public IAudioAdUnit, public std::enable_shared_from_this<EmbeddedAudioAdUnit> {
public:
    void SetLogo(int, int, int, int) override {}
    bool IsAdAvailable() override { return !disposed; }
    void Show() override {
        if (disposed) return;
        engine::Log::Info("audio ad: playing an audio advert");
        // The captured pointer keeps the unit alive until the queue runs. It requires the unit to
        // be owned by a shared_ptr, as CreateAudioLogoAd makes it.
        auto self = shared_from_this();
        AudioAdMainThread::Post([self] { self->onAdImpression.Invoke(AudioAdImpression{"AudioLogoAd", 1.0, "embedded"}); });
    }
    void Close() override {}
    void LinkLogoToRectTransform(int position, engine::RectTransform& rect, engine::Canvas&, LogoSizingMethod) override {
        engine::Log::Debug("audio ad: logo linked to {} at {}", rect.GetSceneObject()->GetName(), position);
    }
    void Dispose() override { disposed = true; }

private:
    bool disposed = false;
};
}  // namespace

void EmbeddedAudioAdSdk::Initialize(const std::string&, const std::string&) {
    // Made before posting, since the queue is drained only by this object's Update. Instance also
    // ties this method to the main thread.
    AudioAdMainThread::Instance();
    AudioAdMainThread::Post([this] {
        // Set before the event, so a handler that asks IsInitialized gets true.
        initialized = true;
        onInitializationFinished.Invoke();
    });
}

std::shared_ptr<IAudioAdUnit> EmbeddedAudioAdSdk::CreateAudioLogoAd() { return std::make_shared<EmbeddedAudioAdUnit>(); }

void EmbeddedAudioAdSdk::ApplicationPause(bool paused) { engine::Log::Debug("audio ad: application paused {}", paused); }

void FakeAudioAdSdk::Record(std::string call) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(std::move(call));
}

std::vector<std::string> FakeAudioAdSdk::Calls() const {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
}

int FakeAudioAdSdk::CountOf(const std::string& prefix) const {
    std::lock_guard<std::mutex> lock(mutex);
    int n = 0;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

std::shared_ptr<FakeAudioAdUnit> FakeAudioAdSdk::LastUnit() const {
    std::lock_guard<std::mutex> lock(mutex);
    return lastUnit;
}

void FakeAudioAdSdk::DeliverHere(Delivery how, std::function<void()> fn) {
    // Main-thread delivery goes through this SDK's own queue, so it waits for the object's Update;
    // the other modes use the shared helper.
    if (how == Delivery::MainThread) {
        AudioAdMainThread::Post(std::move(fn));
        return;
    }
    Deliver(how, std::move(fn), workers);
}

// Reads initSucceeds at delivery and not at the request, so a test may decide the outcome while an
// initialisation is held. A failure leaves the initialized flag untouched.
void FakeAudioAdSdk::Fire() {
    if (initSucceeds) {
        initialized = true;
        onInitializationFinished.Invoke();
    } else {
        onInitializationFailed.Invoke(AudioAdError{7, "no fill for this app"});
    }
}

void FakeAudioAdSdk::Initialize(const std::string& apiKey, const std::string& storeId) {
    Record("Initialize " + apiKey + " " + storeId);
    AudioAdMainThread::Instance();
    if (initDelivery == Delivery::Never) {
        std::lock_guard<std::mutex> lock(mutex);
        // A flag and not a count: several held initialisations are completed by a single delivery.
        initHeld = true;
        return;
    }
    DeliverHere(initDelivery, [this] { Fire(); });
}

void FakeAudioAdSdk::CompleteInitialization() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!initHeld) return;
        initHeld = false;
    }
    Fire();
}

std::shared_ptr<IAudioAdUnit> FakeAudioAdSdk::CreateAudioLogoAd() {
    // Record takes and releases the mutex itself, so it has to come before the lock below.
    Record("CreateAudioLogoAd");
    auto unit = std::make_shared<FakeAudioAdUnit>(*this);
    std::lock_guard<std::mutex> lock(mutex);
    lastUnit = unit;
    return unit;
}

void FakeAudioAdSdk::SetGdprConsent(bool consent, const std::string& consentString) {
    Record(std::string("SetGdprConsent ") + Flag(consent) + " " + consentString);
}
void FakeAudioAdSdk::SetDoNotSell(bool doNotSell, const std::string& privacyString) {
    Record(std::string("SetDoNotSell ") + Flag(doNotSell) + " " + privacyString);
}
void FakeAudioAdSdk::SetIsChildDirected(bool childDirected) {
    Record(std::string("SetIsChildDirected ") + Flag(childDirected));
}
void FakeAudioAdSdk::ApplicationPause(bool paused) { Record(std::string("ApplicationPause ") + Flag(paused)); }

void FakeAudioAdSdk::Impression(const AudioAdImpression& impression) {
    // The copied pointer keeps this unit as the target even if another is created before delivery.
    // With no unit made yet, nothing is delivered.
    auto unit = LastUnit();
    if (!unit) return;
    DeliverHere(impressionDelivery, [unit, impression] { unit->onAdImpression.Invoke(impression); });
}

void FakeAudioAdUnit::SetLogo(int anchor, int xOffset, int yOffset, int size) {
    sdk.Record("SetLogo " + std::to_string(anchor) + " " + std::to_string(xOffset) + " " + std::to_string(yOffset) +
               " " + std::to_string(size));
}
bool FakeAudioAdUnit::IsAdAvailable() {
    sdk.Record("IsAdAvailable");
    return sdk.adAvailable;
}
void FakeAudioAdUnit::Show() { sdk.Record("Show"); }
void FakeAudioAdUnit::Close() { sdk.Record("Close"); }
void FakeAudioAdUnit::LinkLogoToRectTransform(int position, engine::RectTransform& rect, engine::Canvas& canvas,
                                              LogoSizingMethod sizing) {
    // Both the rect and the canvas must belong to scene objects, as their names go into the entry,
    // for example "LinkLogo 4 Panel Root Flexible".
    sdk.Record("LinkLogo " + std::to_string(position) + " " + rect.GetSceneObject()->GetName() + " " +
               canvas.GetSceneObject()->GetName() + (sizing == LogoSizingMethod::Flexible ? " Flexible" : " Fixed"));
}
// Only recorded: availability still follows the SDK's adAvailable afterwards, unlike the embedded
// unit, which reports false once disposed.
void FakeAudioAdUnit::Dispose() { sdk.Record("Dispose"); }

}  // namespace services
