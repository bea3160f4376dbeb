/*
 * Records and scripts the calls of clients that share one in-memory backend. State is handed to
 * each client as its script: Decide logs the call, then turns offline mode or the newest matching
 * rule into a decision. Changing the rules or the offline flag affects later calls, while opening
 * a hold's gate reaches calls already decided. Clients differ by index and device name, and the
 * device name is what links a client to its signed-in user.
 */
#include "services/cloud/CloudDouble.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/JsonText.h"
#include "services/cloud/CloudClient.h"
#include "services/cloud/CloudPath.h"
#include "services/cloud/CloudScript.h"

namespace services {

namespace {
bool Glob(std::string_view pattern, std::string_view text) {
    // Iterative '*' matching with one backtrack point.
    size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // The last '*' takes one more character and matching resumes behind it. For "a*c"
            // against "abcbc", the first c uses up the pattern too early, so the star grows from
            // "b" to "bcb" and the final c matches.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Trailing stars may match nothing, so "a*" accepts "a"; any other leftover pattern is a
    // mismatch.
    return p == pattern.size();
}

bool NeedsNetwork(CloudOp op) { return op != CloudOp::CheckDependencies; }
}  // namespace

// Owns the clients and is also their script. A client refers back only weakly, so no ownership
// cycle keeps the two alive.
struct CloudDouble::State : CloudScript {
    struct Rule {
        int id;
        CloudRule rule;
        // Shared with the decisions given out, so held calls can still see it open after the rule
        // is erased.
        std::shared_ptr<CloudGate> gate;
    };
    std::shared_ptr<CloudBackend> backend = std::make_shared<CloudBackend>();
    std::vector<std::shared_ptr<CloudClient>> clients;
    std::vector<Rule> rules;
    std::vector<CloudCall> calls;
    int nextRule = 1;
    bool offline = false;
    DependencyStatus dependency = DependencyStatus::Available;

    CloudDecision Decide(int client, CloudOp op, const std::string& path, const std::string& detail) override {
        // Logged before any outcome is chosen, so calls that fail or are cancelled appear too.
        calls.push_back({client, op, path, detail});
        CloudDecision d;
        // Offline wins over the rules and does not use up their `times`.
        if (offline && NeedsNetwork(op)) {
            d.kind = CloudDecision::Kind::Fail;
            d.text = kOfflineText;
            return d;
        }
        for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
            CloudRule& r = it->rule;
            // A spent rule stays in the list but no longer matches. With times = 1, the first
            // matching call takes it to 0 and the next one falls through to older rules.
            if (r.op != op || r.times == 0 || (r.client >= 0 && r.client != client)) continue;
            if (!r.pattern.empty() && !Glob(cloudpath::Normalize(r.pattern), path)) continue;
            if (r.times > 0) --r.times;
            switch (r.kind) {
                case CloudRule::Kind::Fail: d.kind = CloudDecision::Kind::Fail; d.text = r.text; break;
                case CloudRule::Kind::Cancel: d.kind = CloudDecision::Kind::Cancel; break;
                // Hold and Delay leave the kind at Proceed: the call still does its work, only
                // later.
                case CloudRule::Kind::Hold: d.gate = it->gate; break;
                case CloudRule::Kind::Delay: d.delayFrames = r.frames; break;
            }
            break;
        }
        return d;
    }
    DependencyStatus Dependency() const override { return dependency; }
};

CloudDouble::CloudDouble() : state(std::make_shared<State>()) { Client(0); }

CloudApp CloudDouble::Client(int index) {
    if (index < 0) {
        engine::Log::Error("CloudDouble: no client {}", index);
        return {};
    }
    // Fills every gap, so a client's position equals its index: asking for 2 first makes clients
    // 0, 1 and 2.
    while (int(state->clients.size()) <= index) {
        const int i = int(state->clients.size());
        state->clients.push_back(std::make_shared<CloudClient>(state->backend, state, "device" + std::to_string(i), i));
    }
    return CloudApp(state->clients[index]);
}

CloudApp CloudDouble::Restart(int index) {
    Client(index);
    if (index < 0) return {};
    // The same device name finds the same signed-in user in the backend, while the listeners and
    // lane belong to the new client object.
    state->clients[index] = std::make_shared<CloudClient>(state->backend, state, "device" + std::to_string(index), index);
    return CloudApp(state->clients[index]);
}

void CloudDouble::Seed(const std::string& path, const std::string& json) {
    engine::JsonTextError error;
    std::optional<nlohmann::json> parsed = engine::ParseJsonText(json, error);
    if (!parsed) {
        engine::Log::Error("CloudDouble: seed at \"{}\" is not JSON ({}): {}", path, error.Describe(), json);
        return;
    }
    SeedValue(path, *parsed);
}

void CloudDouble::SeedValue(const std::string& path, const nlohmann::json& value) {
    nlohmann::json normalized;
    std::string error;
    // Both steps report through `error`; if the value cannot be normalised, the backend is not
    // touched.
    if (!cloudpath::NormalizeValue(value, normalized, error) ||
        !state->backend->Write(cloudpath::Normalize(path), normalized, error))
        engine::Log::Error("CloudDouble: seed at \"{}\": {}", path, error);
}

DataSnapshot CloudDouble::Peek(const std::string& path) const { return state->backend->Read(cloudpath::Normalize(path)); }

CloudUser CloudDouble::AddUser(bool anonymous, std::string displayName) {
    return state->backend->CreateUser(anonymous, std::move(displayName), {});
}

void CloudDouble::SignInAs(int index, const std::string& uid) {
    Client(index);
    state->backend->SetDeviceUser("device" + std::to_string(index), uid);
}

int CloudDouble::AddRule(CloudRule rule) {
    const int id = state->nextRule++;
    // Each rule gets its own gate, though Decide passes it on only for Hold.
    state->rules.push_back({id, std::move(rule), std::make_shared<CloudGate>()});
    return id;
}

int CloudDouble::Fail(CloudOp op, std::string pattern, std::string text) {
    return AddRule({op, std::move(pattern), CloudRule::Kind::Fail, std::move(text)});
}
int CloudDouble::Cancel(CloudOp op, std::string pattern) {
    return AddRule({op, std::move(pattern), CloudRule::Kind::Cancel, {}});
}
int CloudDouble::Hold(CloudOp op, std::string pattern) {
    return AddRule({op, std::move(pattern), CloudRule::Kind::Hold, {}});
}
int CloudDouble::Delay(CloudOp op, std::string pattern, int frames) {
    return AddRule({op, std::move(pattern), CloudRule::Kind::Delay, {}, frames});
}

void CloudDouble::RemoveRule(int id) {
    auto& rules = state->rules;
    rules.erase(std::remove_if(rules.begin(), rules.end(), [&](const State::Rule& r) { return r.id == id; }), rules.end());
}

void CloudDouble::ClearRules() { state->rules.clear(); }

void CloudDouble::Release(int holdRule) {
    // The gate is reached through the rule, so it must be opened before the rule is removed.
    for (auto& r : state->rules)
        if (r.id == holdRule) r.gate->open = true;
    RemoveRule(holdRule);
}

void CloudDouble::ReleaseAll() {
    // Ids are gathered first because Release erases from the list this loop walks.
    std::vector<int> holds;
    for (auto& r : state->rules)
        if (r.rule.kind == CloudRule::Kind::Hold) holds.push_back(r.id);
    for (int id : holds) Release(id);
}

void CloudDouble::SetOffline(bool offline) { state->offline = offline; }
void CloudDouble::SetDependencyStatus(DependencyStatus s) { state->dependency = s; }

// Refers to the live log, which grows with later calls and empties on ClearCalls; CallsOf returns
// a copy.
const std::vector<CloudCall>& CloudDouble::Calls() const { return state->calls; }

std::vector<CloudCall> CloudDouble::CallsOf(CloudOp op) const {
    std::vector<CloudCall> out;
    for (const CloudCall& c : state->calls)
        if (c.op == op) out.push_back(c);
    return out;
}

void CloudDouble::ClearCalls() { state->calls.clear(); }

const std::shared_ptr<CloudBackend>& CloudDouble::Backend() const { return state->backend; }

}  // namespace services
