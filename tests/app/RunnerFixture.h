#pragma once
// The `islands` runner on the shipped content with a data folder of the test's own: a run
// with arguments, the user's node in the embedded cloud, the local store and the dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "services/cloud/CloudSqliteStore.h"
#include "services/store/SqliteLocalStore.h"

namespace runner_test {

namespace fs = std::filesystem;
using nlohmann::json;

struct RunnerTest : ::testing::Test {
    fs::path folder;
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("islands-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    int Run(const std::string& args) {
        const std::string cmd = std::string(ISLANDS_RUNNER) + " --content " + ISLANDS_SOURCE_DIR + "/content --data-dir " +
                                (folder / "data").string() + " " + args + " > " + (folder / "run.log").string() + " 2>&1";
        return std::system(cmd.c_str());
    }
    std::string Script(const std::string& name) { return std::string(ISLANDS_SOURCE_DIR) + "/content/Input/" + name; }
    std::string RunLog() {
        std::ifstream in(folder / "run.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The user's node in the embedded cloud of the data folder.
    json UserNode(std::string* uid = nullptr) {
        services::CloudSqliteStore cloud((folder / "data" / "cloud.db").string());
        json tree = cloud.LoadTree();
        if (!tree.contains("User") || tree["User"].size() != 1) return json();
        if (uid) *uid = tree["User"].begin().key();
        return tree["User"].begin().value();
    }
    // An entry of the device's local store in the data folder.
    std::optional<std::string> LocalObject(const std::string& key) {
        services::SqliteLocalStore store((folder / "data" / "store.sqlite").string());
        return store.LoadObject(key);
    }
    json Dump(const fs::path& file) {
        std::ifstream in(file);
        return json::parse(in, nullptr, false);
    }
    static json Find(const json& objects, const std::string& path) {
        for (const auto& o : objects)
            if (o.value("path", "") == path) return o;
        return json();
    }
};

}  // namespace runner_test
