#pragma once
// One device's SDK client over a shared backend: applies the access rules, checks input,
// and runs every call's work through the dispatcher so it completes in a later frame, in
// call order. The work itself runs when it is due, so a held call has not happened yet.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "services/cloud/CloudApp.h"
#include "services/cloud/CloudBackend.h"
#include "services/cloud/CloudScript.h"

namespace services {

class CloudClient : public std::enable_shared_from_this<CloudClient> {
public:
    // `script` may be null (every call proceeds). `device` names whose current user this
    // client signs in as; `index` is how the script tells clients apart.
    CloudClient(std::shared_ptr<CloudBackend> backend, std::shared_ptr<CloudScript> script, std::string device,
                int index);
    ~CloudClient();
    CloudClient(const CloudClient&) = delete;
    CloudClient& operator=(const CloudClient&) = delete;

    const std::shared_ptr<CloudBackend>& Backend() const { return backend; }
    const std::string& Device() const { return device; }
    int Index() const { return index; }

    void CheckDependencies(std::function<void(DependencyStatus)> onDone);
    std::optional<CloudUser> CurrentUser() const;
    std::string CurrentUid() const { return backend->DeviceUser(device); }
    void SignInAnonymously(UserFn onDone);
    void SignInWithCredential(const Credential& c, UserFn onDone);
    void LinkWithCredential(const Credential& c, UserFn onDone);
    void DeleteUser(CompletionFn onDone);
    void SignOut();

    bool persistenceEnabled = true;

    void Read(const std::string& path, SnapshotFn onDone);
    void Write(const std::string& path, std::optional<std::string> json, CompletionFn onDone);
    ValueListener Listen(const std::string& path, std::function<void(const DataSnapshot&)> onChanged,
                         std::function<void(const std::string&)> onCancelled);
    void StopListening(ValueListener l);

    // Empty when allowed; otherwise the refusal's text.
    std::string CheckAccess(const std::string& path, bool write) const;

private:
    void Submit(CloudOp op, const std::string& path, const std::string& detail,
                std::function<void(const CloudDecision&)> work);
    struct Verified {
        std::string subject, name, email;
    };
    bool Verify(const Credential& c, Verified& out, std::string& error) const;

    std::shared_ptr<CloudBackend> backend;
    // Weak: the double owns its clients; a client that outlives it runs unscripted.
    std::weak_ptr<CloudScript> script;
    std::string device;
    int index = 0;
    uint64_t lane = 0;
    uint64_t nextListener = 1;
    std::map<uint64_t, uint64_t> listeners;  // our handle -> backend id (0 until attached)
};

}  // namespace services
