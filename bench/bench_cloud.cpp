// The embedded cloud's two hot paths: a small save write into a grown tree, committed to
// the data folder before its completion, and loading a user's node at sign-in.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "services/cloud/CloudApp.h"
#include "services/cloud/EmbeddedCloud.h"

using namespace services;

namespace {

// Times calls on a cloud opened on an emptied temporary folder. Each benchmark signs a user in and
// writes a tree under that user's node before its loop starts. The calls report through a callback
// that sets a flag, and Pump steps the world until the flag is set, so a timed pass covers the
// request, the frames stepped and the callback.
struct Folder {
    // The process id keeps two runs at the same time apart. The benchmarks of one run share this
    // path, so each has to empty it first.
    std::string path = (std::filesystem::temp_directory_path() / ("islands-bench-cloud-" + std::to_string(getpid()))).string();
    Folder() { std::filesystem::remove_all(path); }
    ~Folder() { std::filesystem::remove_all(path); }
};

// Steps frames until `done` is set (the completion came).
void Pump(engine::World& world, const bool& done) {
    while (!done) world.Step(1.f / 60.f);
}

// The callback writes to this function's locals by reference, which holds because Pump does not
// return before the callback has run.
std::string SignIn(engine::World& world, CloudApp& cloud) {
    std::string uid;
    bool done = false;
    cloud.Auth().SignInAnonymouslyAsync([&](const Result<CloudUser>& r) {
        uid = r.value.userId;
        done = true;
    });
    Pump(world, done);
    return uid;
}

// A failed write is logged but still sets the flag; without that, Pump would step frames forever.
void WriteNow(engine::World& world, CloudApp& cloud, const std::string& path, const std::string& json) {
    bool done = false;
    cloud.Database().GetReference(path).SetRawJsonValueAsync(json, [&](const Completion& c) {
        if (!c.IsCompletedSuccessfully()) engine::Log::Error("bench write failed: {}", c.error);
        done = true;
    });
    Pump(world, done);
}

void BM_Cloud_Write_Tree2000(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    // Declared first and so destroyed last: the folder is removed after the cloud and the world
    // are gone.
    Folder folder;
    engine::World world;
    CloudApp cloud = EmbeddedCloud::Open(folder.path);
    const std::string uid = SignIn(world, cloud);
    // 1,000 break objects of {"Value": bool}: 2,000 nodes below the user's node.
    std::string tree = "{";
    for (int i = 0; i < 1000; ++i) tree += (i ? ",\"" : "\"") + std::to_string(i) + "\":{\"Value\":false}";
    tree += "}";
    WriteNow(world, cloud, "User/" + uid + "/World/BreakObject", tree);
    const std::string path = "User/" + uid + "/World/BreakObject/17";
    // The tree is stored with false, so the first pass writes true, the second false: each write
    // changes the value while the tree keeps its size.
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        WriteNow(world, cloud, path, flip ? "{\"Value\":true}" : "{\"Value\":false}");
    }
}
BENCHMARK(BM_Cloud_Write_Tree2000)->Unit(benchmark::kMicrosecond);

void BM_Cloud_ReadOnce_500Children(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    Folder folder;
    engine::World world;
    CloudApp cloud = EmbeddedCloud::Open(folder.path);
    const std::string uid = SignIn(world, cloud);
    std::string node = "{";
    for (int i = 0; i < 500; ++i)
        node += (i ? ",\"" : "\"") + std::string("Field ") + std::to_string(i) + "\":{\"Value\":" + std::to_string(i) + "}";
    node += "}";
    WriteNow(world, cloud, "User/" + uid, node);
    DatabaseReference ref = cloud.Database().GetReference("User/" + uid);
    for (auto _ : state) {
        bool done = false;
        size_t children = 0;
        // The walk over the 500 children runs inside the callback, so it is timed with the read.
        ref.GetValueAsync([&](const Result<DataSnapshot>& r) {
            for (const DataSnapshot& c : r.value.Children()) children += c.Exists();
            done = true;
        });
        Pump(world, done);
        benchmark::DoNotOptimize(children);
    }
}
BENCHMARK(BM_Cloud_ReadOnce_500Children)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
