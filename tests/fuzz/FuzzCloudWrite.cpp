// The embedded cloud's raw JSON write, on a real SQLite file. Each input is written at the
// signed-in user's node and at a node the user may not write; an input starting with "@"
// names the path below the user's node on its first line. Promised: every write
// completes (success or failure) within a few frames; a refused or failed write changes
// nothing; and the tree in memory is always what a fresh open of the file reads back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "services/cloud/CloudApp.h"
#include "services/cloud/CloudBackend.h"
#include "services/cloud/CloudClient.h"

namespace {

using services::CloudBackend;
using services::CloudSqliteStore;

struct State {
    engine::World world;
    std::string file;
    std::shared_ptr<CloudBackend> backend;
    std::shared_ptr<services::CloudClient> client;
    std::string mine;
    std::string others;
};
State* state = nullptr;

void Setup() {
    fuzz::QuietLogs();
    state = new State();
    state->file = (fuzz::ScratchFolder("cloud") / "cloud.db").string();
    state->backend = std::make_shared<CloudBackend>(std::make_unique<CloudSqliteStore>(state->file));
    const services::CloudUser user = state->backend->CreateUser(true, {}, {});
    state->backend->SetDeviceUser("fuzz", user.userId);
    state->client = std::make_shared<services::CloudClient>(state->backend, nullptr, "fuzz", 0);
    state->mine = "User/" + user.userId;
    state->others = "User/someone-else/Fuzz";
}

nlohmann::json Tree() {
    const nlohmann::json* root = state->backend->Find("");
    return root ? *root : nlohmann::json();
}

// Writes and pumps frames until the completion arrives; whether it succeeded.
bool Write(const std::string& path, const std::string& text) {
    std::optional<bool> done;
    services::CloudApp(state->client).Database().GetReference(path).SetRawJsonValueAsync(
        text, [&](const services::Completion& c) { done = c.IsCompletedSuccessfully(); });
    for (int i = 0; i < 5 && !done; ++i) state->world.Step(0.02f);
    FUZZ_CHECK(done.has_value(), "a cloud write never completed");
    return *done;
}

void CheckFileMatches() {
    CloudSqliteStore again(state->file);
    CloudSqliteStore::Contents read;
    FUZZ_CHECK(again.Load(read) == CloudSqliteStore::LoadResult::OK, "the cloud file did not read back");
    FUZZ_CHECK(read.tree == Tree(), "the cloud file holds another tree than the cloud");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!state) Setup();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string below = "Fuzz";
    if (!text.empty() && text[0] == '@') {
        const size_t end = text.find('\n');
        below = text.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        text = end == std::string::npos ? std::string() : text.substr(end + 1);
    }

    const nlohmann::json before = Tree();
    FUZZ_CHECK(!Write(state->others, text), "a write outside the user's node was allowed");
    FUZZ_CHECK(Tree() == before, "a refused write changed the tree");

    const bool ok = Write(state->mine + "/" + below, text);
    if (!ok) FUZZ_CHECK(Tree() == before, "a failed write changed the tree");
    CheckFileMatches();
    return 0;
}
