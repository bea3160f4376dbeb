#pragma once
// A world with a cloud double and helpers that run one call to its completion.
#include <filesystem>
#include <optional>
#include <string>

#include "services/cloud/CloudApp.h"
#include "services/cloud/CloudDouble.h"
#include "tests/support/WorldFixture.h"

namespace cloud_test {

// Runs one call and steps frames until its completion came (at most `limit`).
template <class R, class Start>
std::optional<R> Await(engine::World& world, Start&& start, int limit = 10) {
    std::optional<R> got;
    start([&](const R& r) { got = r; });
    for (int i = 0; i < limit && !got; ++i) world.Step(1.f / 60.f);
    return got;
}

inline services::Completion Write(engine::World& w, const services::CloudApp& app, const std::string& path,
                                  const std::string& json) {
    auto r = Await<services::Completion>(w, [&](auto cb) { app.Database().GetReference(path).SetRawJsonValueAsync(json, cb); });
    return r.value_or(services::Completion::Failure("no completion"));
}

inline services::Result<services::DataSnapshot> Read(engine::World& w, const services::CloudApp& app,
                                                     const std::string& path) {
    auto r = Await<services::Result<services::DataSnapshot>>(
        w, [&](auto cb) { app.Database().GetReference(path).GetValueAsync(cb); });
    return r.value_or(services::Result<services::DataSnapshot>(services::Completion::Failure("no completion")));
}

inline std::string SignInGuest(engine::World& w, const services::CloudApp& app) {
    auto r = Await<services::Result<services::CloudUser>>(w, [&](auto cb) { app.Auth().SignInAnonymouslyAsync(cb); });
    return r && r->IsCompletedSuccessfully() ? r->value.userId : std::string();
}

class CloudTest : public testing_support::WorldTest {
protected:
    services::CloudDouble cloud;
    services::CloudApp app = cloud.Client(0);
    std::string uid;

    void SignIn() { uid = SignInGuest(world, app); }
    std::string UserPath(const std::string& rest) const { return "User/" + uid + (rest.empty() ? "" : "/" + rest); }
};

// A data folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path; }

private:
    std::string path;
};

}  // namespace cloud_test
