#pragma once
// The cloud for tests: the same SDK over an in-memory tree, with outcomes a test scripts by
// operation and path pattern ("*" matches any run of characters, slashes included; an empty
// pattern matches everything). Rules are tried newest first; the first that matches wins.
// Every call of every client is recorded in order.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/cloud/CloudApp.h"
#include "services/cloud/CloudBackend.h"

namespace services {

struct CloudCall {
    int client;          // 0 for the first client, 1 for the second device ...
    CloudOp op;
    std::string path;    // empty for auth and the dependency check
    std::string detail;  // the written JSON text, or the credential's provider
};

struct CloudRule {
    enum class Kind { Fail, Cancel, Hold, Delay };
    CloudOp op;
    std::string pattern;
    Kind kind = Kind::Fail;
    std::string text;  // Fail: the failure's text
    int frames = 0;    // Delay: frames added before the completion
    int times = -1;    // calls it applies to; -1 for every call
    int client = -1;   // only this client's calls; -1 for all
};

class CloudDouble {
public:
    CloudDouble();

    // The first client (made with the double), or client `index`, made on first use: a
    // second device on the same tree and users.
    CloudApp Client(int index = 0);
    // A fresh client of device `index`, as after an app restart: same signed-in user,
    // no listeners, nothing pending.
    CloudApp Restart(int index = 0);

    // Any node, bypassing the access rules; the JSON text is normalised as a write would be.
    // Listeners hear it at once: a seed is the test's hand, not a client's call.
    void Seed(const std::string& path, const std::string& json);
    void SeedValue(const std::string& path, const nlohmann::json& value);
    DataSnapshot Peek(const std::string& path) const;
    // A user in the users table (no device signed in as it).
    CloudUser AddUser(bool anonymous = true, std::string displayName = {});
    // Signs device `index` in as `uid` at once (no completion).
    void SignInAs(int index, const std::string& uid);

    int AddRule(CloudRule rule);
    int Fail(CloudOp op, std::string pattern, std::string text);
    int Cancel(CloudOp op, std::string pattern = {});
    int Hold(CloudOp op, std::string pattern = {});
    int Delay(CloudOp op, std::string pattern, int frames);
    void RemoveRule(int id);
    void ClearRules();
    // Lets every call a hold rule kept back go on (from the next frame); the rule then ends.
    void Release(int holdRule);
    void ReleaseAll();

    // Offline: every read, write, listen, sign-in, link and delete fails.
    void SetOffline(bool offline);
    void SetDependencyStatus(DependencyStatus status);

    const std::vector<CloudCall>& Calls() const;
    std::vector<CloudCall> CallsOf(CloudOp op) const;
    void ClearCalls();

    const std::shared_ptr<CloudBackend>& Backend() const;

    static constexpr const char* kOfflineText = "Network error: the client is offline.";

private:
    struct State;
    std::shared_ptr<State> state;
};

}  // namespace services
