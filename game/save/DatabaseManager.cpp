#include "game/save/DatabaseManager.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "services/cloud/CloudDispatcher.h"

using namespace engine;

namespace {

std::function<std::string()>& UserIdSource() {
    static std::function<std::string()> source;
    return source;
}

std::function<void(const std::string&)>& ScreenShower() {
    static std::function<void(const std::string&)> shower;
    return shower;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string PathKey(const std::string& uid, const std::string& type) { return uid + "/" + type; }

}  // namespace

void DatabaseManager::SetUserIdSource(std::function<std::string()> source) { UserIdSource() = std::move(source); }

void DatabaseManager::SetScreenShower(std::function<void(const std::string&)> shower) {
    ScreenShower() = std::move(shower);
}

std::string DatabaseManager::UserId() const {
    auto& source = UserIdSource();
    return source ? source() : std::string();
}

bool DatabaseManager::IsSafePath(std::string_view path) {
    if (path.empty()) return false;
    bool segmentEmpty = true;
    for (unsigned char c : path) {
        if (c == '/') {
            if (segmentEmpty) return false;
            segmentEmpty = true;
            continue;
        }
        if (c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c < 0x20 || c == 0x7f) return false;
        segmentEmpty = false;
    }
    return !segmentEmpty;
}

void DatabaseManager::SendRawJson(const std::string& type, const std::string& json, std::function<void()> onCompleted) {
    const std::string uid = UserId();
    if (uid.empty()) {
        Log::Error("UserID Not set");
        return;
    }
    // An empty segment ("World/Summon/" from an empty GUID) or a forbidden character would
    // put the text over the parent node.
    if (!IsSafePath(type)) {
        Log::Error("[DB] SendRawJson refused the unsafe path \"{}\"; nothing is written", type);
        return;
    }
    const uint64_t seq = ++nextSeq;
    // Issue order matters only against a kept text of the same path (see Retry).
    if (!kept.empty()) {
        const std::string key = PathKey(uid, type);
        if (kept.count(key)) paths[key].lastIssued = seq;
    }
    Attempt(std::make_shared<const Kept>(Kept{uid, type, json, seq}), std::move(onCompleted), false);
}

void DatabaseManager::Attempt(std::shared_ptr<const Kept> w, std::function<void()> onCompleted, bool retry) {
    if (!cloudDatabase) {
        if (retry) {
            paths[PathKey(w->uid, w->type)].sending = 0;
            return;  // still kept; the error was logged at the first attempt
        }
        Log::Error("[DB] SendRawJson has no cloud database yet; \"{}\" is kept to be sent again", w->type);
        Keep(*w);
        // The attempt has ended: callers that count completions still hear of it, in a later
        // frame as the SDK would tell them.
        if (onCompleted) {
            if (lane == 0) lane = services::CloudDispatcher::NewLane();
            if (auto* d = services::CloudDispatcher::Current()) d->Post(lane, std::move(onCompleted));
        }
        return;
    }
    if (!userRef || userRefUid != w->uid) {
        userRef = cloudDatabase->GetReference(USER_KEY).Child(w->uid);
        userRefUid = w->uid;
    }
    Ref<DatabaseManager> self(this);
    const services::DatabaseReference ref = userRef->Child(w->type);
    ref.SetRawJsonValueAsync(w->json, [self, w, retry, done = std::move(onCompleted)](const services::Completion& c) {
        if (done) done();
        if (DatabaseManager* m = self.Get()) m->Ended(*w, retry, c);
    });
}

void DatabaseManager::Ended(const Kept& w, bool retry, const services::Completion& c) {
    const bool ok = c.IsCompletedSuccessfully();
    // Completions of one client come in call order, so with nothing kept a landed write
    // has nothing to settle.
    if (!ok || retry || !kept.empty()) {
        const std::string key = PathKey(w.uid, w.type);
        PathState& state = paths[key];
        if (retry && state.sending == w.seq) state.sending = 0;
        if (ok) {
            if (w.seq > state.lastSucceeded) state.lastSucceeded = w.seq;
            auto it = kept.find(key);
            if (it != kept.end() && it->second.seq <= w.seq) kept.erase(it);
        }
    }
    if (ok) {
        // Only a claim that landed may start the watch: after a failed one the child still
        // holds the previous install's id, and the watch would lock this device out.
        if (EndsWith(w.type, "DeviceID")) Watch();
        return;
    }
    if (c.IsFaulted()) {
        if (retry) Log::Debug("[DB] SendRawJson retry of \"{}\" failed: {}", w.type, c.error);
        else Log::Error("[DB] SendRawJson is Faulted");
    } else if (!retry) {
        Log::Warning("[DB] SendRawJson is Canceled: \"{}\"", w.type);
    }
    Keep(w);
}

void DatabaseManager::Keep(const Kept& w) {
    const std::string key = PathKey(w.uid, w.type);
    auto state = paths.find(key);
    if (state != paths.end() && state->second.lastSucceeded > w.seq) return;  // a newer text landed already
    auto it = kept.find(key);
    if (it != kept.end() && it->second.seq > w.seq) return;  // a newer text is kept already
    if (kept.empty()) sinceRetry = 0;
    kept[key] = w;
}

bool DatabaseManager::HasPendingRetry(const std::string& type) const {
    return kept.count(PathKey(UserId(), type)) > 0;
}

void DatabaseManager::Update() {
    if (appleAuthManager) appleAuthManager->Update();
    if (GetWorld().GetSystem<Input>().GetKeyDown(KeyCode::T)) {
        if (const SaveAccount& account = Account(); account.giveEveryItem) account.giveEveryItem(DEBUG_ITEM_COUNT);
    }
    if (deletion.pending) {
        deletion.waited += Time::UnscaledDeltaTime();
        if (deletion.waited >= DELETE_STALL_SECONDS) DeletionStalled();
    }
    if (kept.empty()) return;
    sinceRetry += Time::UnscaledDeltaTime();
    if (sinceRetry < RETRY_INTERVAL) return;
    sinceRetry = 0;
    Retry();
}

void DatabaseManager::Retry() {
    if (!active) return;
    const std::string uid = UserId();
    if (uid.empty()) return;
    std::vector<Kept> due;
    for (auto it = kept.begin(); it != kept.end();) {
        if (it->second.uid != uid) {
            // Another account signed in since: its node is not ours to write.
            Log::Warning("[DB] a kept write of \"{}\" belongs to another user and is dropped", it->second.type);
            it = kept.erase(it);
            continue;
        }
        PathState& state = paths[it->first];
        // A newer write of the path still under way settles it either way: it lands (and
        // this text is stale) or it fails and is kept in place of this one.
        if (state.sending == 0 && state.lastIssued <= it->second.seq) {
            state.sending = it->second.seq;
            due.push_back(it->second);
        }
        ++it;
    }
    for (Kept& k : due) Attempt(std::make_shared<const Kept>(std::move(k)), {}, true);
}

void DatabaseManager::Watch() {
    if (!cloudDatabase) return;
    const std::string uid = UserId();
    if (uid.empty() || watches.count(uid)) return;
    Ref<DatabaseManager> self(this);
    services::ValueListener l = cloudDatabase->GetReference(USER_KEY).Child(uid).Child("DeviceID").AddValueChanged(
        [self](const services::DataSnapshot& s) {
            if (DatabaseManager* m = self.Get()) m->DeviceCheck(s);
        });
    watches[uid] = l;
}

void DatabaseManager::DeviceCheck(const services::DataSnapshot& snapshot) {
    if (!snapshot.Exists()) return;
    const nlohmann::json& v = snapshot.Value();
    auto it = v.is_object() ? v.find("Value") : v.end();
    if (!v.is_object() || it == v.end() || !it->is_string()) {
        Log::Error("[DB] DeviceCheck: the device id node holds no text \"Value\" and is ignored: {}",
                   snapshot.GetRawJsonValue());
        return;
    }
    if (it->get_ref<const std::string&>() == Application::GetDeviceUniqueIdentifier()) return;
    if (auto& shower = ScreenShower()) shower(ANOTHER_DEVICE_SCREEN);
    active = false;
}

void DatabaseManager::OnDestroy() {
    if (cloudDatabase)
        for (auto& [uid, l] : watches) cloudDatabase->RootReference().RemoveValueChanged(l);
    watches.clear();
}
