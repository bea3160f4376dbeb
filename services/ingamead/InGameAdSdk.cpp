#include "services/ingamead/InGameAdSdk.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace services {

namespace {
std::shared_ptr<IInGameAdSdk>& Slot() {
    static std::shared_ptr<IInGameAdSdk> s;
    return s;
}
const char* Flag(bool b) { return b ? "true" : "false"; }
}  // namespace

IInGameAdSdk& IInGameAdSdk::Current() {
    if (!Slot()) Slot() = std::make_shared<EmbeddedInGameAdSdk>();
    return *Slot();
}
void IInGameAdSdk::SetCurrent(std::shared_ptr<IInGameAdSdk> sdk) { Slot() = std::move(sdk); }

void EmbeddedInGameAdSdk::Initialize(const InGameAdOptions& o) {
    options = o;
    initialized = true;
}

void EmbeddedInGameAdSdk::SetMainCamera(engine::Camera* c) { camera = engine::Ref<engine::Camera>(c); }

engine::Camera* EmbeddedInGameAdSdk::MainCamera() const { return camera.Get(); }

void EmbeddedInGameAdSdk::Terminate() {
    initialized = false;
    camera.Reset();
}

void FakeInGameAdSdk::Record(std::string call) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(std::move(call));
}

std::vector<std::string> FakeInGameAdSdk::Calls() const {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
}

void FakeInGameAdSdk::Initialize(const InGameAdOptions& o) {
    Record("Initialize " + o.apiKey + (o.mobile ? " mobile" : " desktop") + " restrict=" + Flag(o.restrictUserData) +
           " gdpr=" + std::to_string(o.userData.gdprApplies) + " consent=" + o.userData.consentString +
           " privacy=" + o.userData.privacyString + " extra=" + Flag(o.extraFeatures));
    EmbeddedInGameAdSdk::Initialize(o);
}

void FakeInGameAdSdk::SetMainCamera(engine::Camera* c) {
    Record("SetMainCamera " + (c ? c->GetSceneObject()->GetName() : std::string("none")));
    EmbeddedInGameAdSdk::SetMainCamera(c);
}

void FakeInGameAdSdk::Terminate() {
    Record("Terminate");
    EmbeddedInGameAdSdk::Terminate();
}

}  // namespace services
