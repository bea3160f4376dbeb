/*
 * Holds the shared state of one cloud in memory and mirrors each change into the store when there
 * is one. Construction loads the stored contents, after which reads are answered from memory
 * alone. Tree writes go to the store first and reach memory only if that succeeds, while user,
 * credential and device changes are made in memory first and then saved. When a save fails,
 * Restore checks whether the store has begun a new file and, if so, refills it from memory. A
 * successful tree write ends by calling the overlapping listeners, before Write returns.
 */
#include "services/cloud/CloudBackend.h"

#include <sys/random.h>

#include <openssl/rand.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "services/cloud/CloudPath.h"

namespace services {

std::string MakeCloudUserId() {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    // Each round draws 32 bytes for 28 characters; the few spare ones usually cover the dropped
    // bytes, and another round runs when they do not. A byte of 200 becomes index 200 - 3 * 62 =
    // 14, the letter O.
    while (id.size() < 28) {
        unsigned char bytes[32];
        // The kernel's generator first: OpenSSL's costs a fresh start its set-up.
        if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes) &&
            RAND_bytes(bytes, sizeof bytes) != 1) {
            engine::Log::Error("Cloud: the secure random source failed; user id from a weaker one");
            for (auto& b : bytes) b = static_cast<unsigned char>(std::rand());
        }
        // 248 = 62 * 4: dropping the rest keeps every character equally likely.
        for (unsigned char b : bytes)
            if (b < 248 && id.size() < 28) id += kAlphabet[b % 62];
    }
    return id;
}

CloudBackend::CloudBackend(std::unique_ptr<CloudSqliteStore> s) : store(std::move(s)) {
    if (!store || !store->IsOpen()) return;
    CloudSqliteStore::Contents c;
    if (store->Load(c) == CloudSqliteStore::LoadResult::Failed) {
        // Reported by the store. Writing into a file read only in part could lose the rest.
        engine::Log::Error("Cloud: \"{}\" is left as it is; this session's cloud lives in memory", store->File());
        // Without a store, the later calls skip saving, so the file is not touched again in this
        // session.
        store.reset();
        return;
    }
    root = std::move(c.tree);
    for (CloudUser& u : c.users) users[u.userId] = std::move(u);
    // Must follow the users: a credential whose user is not loaded is skipped, and each accepted
    // one also adds its provider to the owner's list.
    for (StoredCredential& cr : c.credentials) {
        auto it = users.find(cr.uid);
        if (it == users.end()) continue;
        it->second.providers.push_back(cr.provider);
        credentials[{cr.provider, cr.subject}] = cr.uid;
    }
    for (auto& [device, uid] : c.deviceUsers) deviceUsers[device] = uid;
    // Taken after Load, so a replacement made while loading does not count as news in Restore.
    replacementsSeen = store->Replacements();
}

// What gets written is memory as it stands at the call. After a failed tree write that is the tree
// without the new value; after a failed user, credential or device save it already includes the
// change. A failure without a new file leaves the store alone.
void CloudBackend::Restore() {
    if (!store || store->Replacements() == replacementsSeen) return;
    replacementsSeen = store->Replacements();
    // The damaged file was moved aside: the new one gets everything this cloud holds.
    CloudSqliteStore::Contents c;
    c.tree = root;
    for (auto& [uid, u] : users) c.users.push_back(u);
    for (auto& [key, uid] : credentials) c.credentials.push_back({key.first, key.second, uid});
    for (auto& [device, uid] : deviceUsers) c.deviceUsers.emplace_back(device, uid);
    if (store->WriteAll(c))
        engine::Log::Info("Cloud: wrote this session's tree and users into the new \"{}\"", store->File());
    replacementsSeen = store->Replacements();
}

// Gives null both for a missing node and for a stored null, and for a path that runs on below a
// plain value. The pointer leads into the live tree, so it must not be kept across a Write.
const nlohmann::json* CloudBackend::Find(const std::string& path) const {
    const nlohmann::json* at = &root;
    for (const std::string& k : cloudpath::Split(path)) {
        if (!at->is_object()) return nullptr;
        auto it = at->find(k);
        if (it == at->end()) return nullptr;
        at = &*it;
    }
    return at->is_null() ? nullptr : at;
}

// A missing node is no error: it gives a snapshot with the last key and a null value.
DataSnapshot CloudBackend::Read(const std::string& path) const {
    std::vector<std::string> keys = cloudpath::Split(path);
    const nlohmann::json* at = Find(path);
    return DataSnapshot(keys.empty() ? std::string() : keys.back(), at ? *at : nlohmann::json());
}

// Counts each object as one node plus its children, and null as none. {"A":{"B":1,"C":2}} gives 4:
// the root, A, B and C.
static size_t CountNodes(const nlohmann::json& v) {
    if (!v.is_object()) return v.is_null() ? 0 : 1;
    size_t n = 1;
    for (const auto& c : v) n += CountNodes(c);
    return n;
}

size_t CloudBackend::NodeCount() const { return CountNodes(root); }

bool CloudBackend::Write(const std::string& rawPath, const nlohmann::json& value, std::string& error) {
    // The file's rows are keyed by the normalised path: "A//B/" must delete what "A/B" does.
    const std::string path = cloudpath::Normalize(rawPath);
    if (store && store->IsOpen() && !store->WriteTree(path, value, error)) {
        // The tree in memory has not been changed yet, so a refilled file gets the state from
        // before this write.
        Restore();
        return false;
    }
    std::vector<std::string> keys = cloudpath::Split(path);
    if (keys.empty()) {
        root = value;
    } else if (value.is_null()) {
        // Walk down without making anything; a missing node is already removed.
        std::vector<nlohmann::json*> chain{&root};
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            nlohmann::json* at = chain.back();
            if (!at->is_object()) break;
            auto it = at->find(keys[i]);
            if (it == at->end()) break;
            chain.push_back(&*it);
        }
        // The chain is full only if each parent was found. For "User/u1/Save" it holds the root,
        // User and u1, as many entries as there are keys, and Save is erased from u1. If u1 is
        // then empty it goes from User, and User from the root in the same way, stopping at the
        // first parent that still has children.
        if (chain.size() == keys.size() && chain.back()->is_object()) {
            chain.back()->erase(keys.back());
            // Parents left empty go too.
            for (size_t i = chain.size() - 1; i > 0 && chain[i]->empty(); --i) chain[i - 1]->erase(keys[i - 1]);
            // An empty tree is kept as null, so that the root reads as missing like other removed
            // nodes.
            if (root.is_object() && root.empty()) root = nullptr;
        }
    } else {
        nlohmann::json* at = &root;
        for (const std::string& k : keys) {
            // A plain value in the way gives place to an object: with A holding 5, writing 1 at
            // "A/B" leaves A as {"B":1}.
            if (!at->is_object()) *at = nlohmann::json::object();
            at = &(*at)[k];
        }
        *at = value;
    }
    Notify(path);
    return true;
}

// Ids start at 1 and are not reused, which leaves 0 free for CloudClient to mean "not attached
// yet". The function sits behind a shared pointer so that it survives its own removal while it
// runs.
uint64_t CloudBackend::AddListener(std::string path, ListenerFn fn) {
    const uint64_t id = nextListener++;
    listeners.push_back({id, cloudpath::Normalize(path), std::make_shared<ListenerFn>(std::move(fn))});
    return id;
}

void CloudBackend::RemoveListener(uint64_t id) {
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [&](const Listener& l) { return l.id == id; }),
                    listeners.end());
}

// The snapshot is read just before each call, so if a listener writes, those after it see the
// newer tree. Listeners added during the walk are not called for this write.
void CloudBackend::Notify(const std::string& path) {
    // A listener may add or remove listeners: walk a copy, skipping those removed meanwhile.
    std::vector<Listener> now = listeners;
    for (const Listener& l : now) {
        if (!cloudpath::Overlap(l.path, path)) continue;
        bool live = std::any_of(listeners.begin(), listeners.end(), [&](const Listener& x) { return x.id == l.id; });
        if (!live) continue;
        // An exception is logged and goes no further: the remaining listeners still run and the
        // write still succeeds.
        try {
            (*l.fn)(Read(l.path));
        } catch (const std::exception& e) {
            engine::Log::Exception("cloud value listener", e);
        } catch (...) {
            engine::Log::Exception("cloud value listener");
        }
    }
}

std::optional<CloudUser> CloudBackend::FindUser(const std::string& uid) const {
    auto it = users.find(uid);
    if (it == users.end()) return std::nullopt;
    return it->second;
}

// Makes the account only; signing a device in takes a separate SetDeviceUser call.
CloudUser CloudBackend::CreateUser(bool anonymous, std::string displayName, std::string email) {
    CloudUser u;
    do u.userId = MakeCloudUserId();
    while (users.count(u.userId));
    u.isAnonymous = anonymous;
    u.displayName = std::move(displayName);
    u.email = std::move(email);
    users[u.userId] = u;
    if (store && !store->SaveUser(u)) Restore();
    return u;
}

std::string CloudBackend::CredentialOwner(const std::string& provider, const std::string& subject) const {
    auto it = credentials.find({provider, subject});
    return it == credentials.end() ? std::string() : it->second;
}

// Does not check who holds the credential now and would move it to this user, so callers ask
// CredentialOwner first. A guest keeps its uid and becomes a full account, so its node in the tree
// stays its own.
bool CloudBackend::LinkCredential(const std::string& uid, const std::string& provider, const std::string& subject,
                                  const std::string& displayName, const std::string& email, std::string& error) {
    auto it = users.find(uid);
    if (it == users.end()) {
        error = "There is no user record corresponding to this identifier. The user may have been deleted.";
        return false;
    }
    CloudUser& u = it->second;
    u.isAnonymous = false;
    // The provider's name and email only fill blanks; values the user already has are kept.
    if (u.displayName.empty()) u.displayName = displayName;
    if (u.email.empty()) u.email = email;
    if (std::find(u.providers.begin(), u.providers.end(), provider) == u.providers.end()) u.providers.push_back(provider);
    credentials[{provider, subject}] = uid;
    if (store && (!store->SaveUser(u) || !store->SaveCredential({provider, subject, uid}))) Restore();
    return true;
}

// Drops the credentials and sign-ins of this uid on each device, so no entry is left pointing to a
// missing user. The tree is not touched.
void CloudBackend::DeleteUser(const std::string& uid) {
    users.erase(uid);
    for (auto it = credentials.begin(); it != credentials.end();)
        it = it->second == uid ? credentials.erase(it) : std::next(it);
    for (auto it = deviceUsers.begin(); it != deviceUsers.end();)
        it = it->second == uid ? deviceUsers.erase(it) : std::next(it);
    if (store && !store->DeleteUser(uid)) Restore();
}

// A remembered uid without a user counts as signed out; the constructor takes device rows over
// unchecked, so this is where they are filtered.
std::string CloudBackend::DeviceUser(const std::string& device) const {
    auto it = deviceUsers.find(device);
    if (it == deviceUsers.end() || !users.count(it->second)) return {};
    return it->second;
}

// An empty uid signs the device out by removing its entry.
void CloudBackend::SetDeviceUser(const std::string& device, const std::string& uid) {
    if (uid.empty())
        deviceUsers.erase(device);
    else
        deviceUsers[device] = uid;
    if (store && !store->SetDeviceUser(device, uid)) Restore();
}

}  // namespace services
