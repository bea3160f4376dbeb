#include "game/save/DatabaseManager.h"

#include "engine/core/Time.h"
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
    paths[PathKey(uid, type)].lastIssued = seq;
    Attempt(uid, type, json, seq, std::move(onCompleted), false);
}

void DatabaseManager::Attempt(const std::string& uid, const std::string& type, const std::string& json, uint64_t seq,
                              std::function<void()> onCompleted, bool retry) {
    if (!cloudDatabase) {
        if (retry) {
            paths[PathKey(uid, type)].sending = 0;
            return;  // still kept; the error was logged at the first attempt
        }
        Log::Error("[DB] SendRawJson has no cloud database yet; \"{}\" is kept to be sent again", type);
        Keep(uid, type, json, seq);
        // The attempt has ended: callers that count completions still hear of it, in a later
        // frame as the SDK would tell them.
        if (onCompleted) {
            if (lane == 0) lane = services::CloudDispatcher::NewLane();
            if (auto* d = services::CloudDispatcher::Current()) d->Post(lane, std::move(onCompleted));
        }
        return;
    }
    Ref<DatabaseManager> self(this);
    cloudDatabase->GetReference(USER_KEY)
        .Child(uid)
        .Child(type)
        .SetRawJsonValueAsync(json, [self, uid, type, json, seq, retry,
                                     done = std::move(onCompleted)](const services::Completion& c) {
            if (done) done();
            if (DatabaseManager* m = self.Get()) m->Ended(uid, type, json, seq, retry, c);
        });
}

void DatabaseManager::Ended(const std::string& uid, const std::string& type, const std::string& json, uint64_t seq,
                            bool retry, const services::Completion& c) {
    const std::string key = PathKey(uid, type);
    PathState& state = paths[key];
    if (retry && state.sending == seq) state.sending = 0;
    if (c.IsCompletedSuccessfully()) {
        if (seq > state.lastSucceeded) state.lastSucceeded = seq;
        auto it = kept.find(key);
        if (it != kept.end() && it->second.seq <= seq) kept.erase(it);
        // Only a claim that landed may start the watch: after a failed one the child still
        // holds the previous install's id, and the watch would lock this device out.
        if (EndsWith(type, "DeviceID")) Watch();
        return;
    }
    if (c.IsFaulted()) {
        if (retry) Log::Debug("[DB] SendRawJson retry of \"{}\" failed: {}", type, c.error);
        else Log::Error("[DB] SendRawJson is Faulted");
    } else if (!retry) {
        Log::Warning("[DB] SendRawJson is Canceled: \"{}\"", type);
    }
    Keep(uid, type, json, seq);
}

void DatabaseManager::Keep(const std::string& uid, const std::string& type, const std::string& json, uint64_t seq) {
    const std::string key = PathKey(uid, type);
    if (paths[key].lastSucceeded > seq) return;  // a newer text has landed already
    auto it = kept.find(key);
    if (it != kept.end() && it->second.seq > seq) return;  // a newer text is kept already
    if (kept.empty()) sinceRetry = 0;
    kept[key] = Kept{uid, type, json, seq};
}

bool DatabaseManager::HasPendingRetry(const std::string& type) const {
    return kept.count(PathKey(UserId(), type)) > 0;
}

void DatabaseManager::Update() {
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
    for (const Kept& k : due) Attempt(k.uid, k.type, k.json, k.seq, {}, true);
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
