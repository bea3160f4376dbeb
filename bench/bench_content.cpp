// Content: building object trees from templates.
#include <benchmark/benchmark.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/reflect/Registration.h"

namespace {

// Times building a tree of 50 objects from a template. Template50 writes the tree as JSON, the
// benchmark registers the component types and parses the JSON once, and the loop then instantiates
// the parsed template again and again. The type names and field keys in the JSON have to match
// those given to RegisterComponent and Fields.
class BenchPart : public engine::Component {
public:
    std::string label;
    engine::Color tint;
    engine::Ref<engine::Transform> anchor;
    template <class A>
    void Fields(A& a) {
        a("label", label)("tint", tint)("anchor", anchor);
    }
};

class BenchMover : public engine::Behaviour {
public:
    float speed = 0;
    int health = 0;
    engine::Vector3 offset{0.f};
    engine::Ref<BenchPart> link;
    void Update() override { offset.x += speed; }
    template <class A>
    void Fields(A& a) {
        a("speed", speed)("health", health)("offset", offset)("link", link);
    }
};

// 50 objects (a root, 7 groups of 7 children... trimmed to 50), two components each, 20
// references between them.
nlohmann::json Template50() {
    using nlohmann::json;
    int made = 0;
    int refs = 0;
    auto node = [&](int n) {
        json comps = json::array();
        json mover = {{"speed", 1.5}, {"health", 100}, {"offset", {0, 1, 0}}};
        // The root gets no link, so nodes 1 to 20 carry the 20 references.
        if (refs < 20 && n > 0) {
            // 7 and 50 share no factor, so the 20 targets all differ. They lie both ahead and
            // behind: node 1 links to part7, made later, and node 8 to part6 (56 % 50), made
            // earlier.
            mover["link"] = {{"ref", "part" + std::to_string((n * 7) % 50)}};
            ++refs;
        }
        comps.push_back({{"type", "BenchMover"}, {"id", "mover" + std::to_string(n)}, {"fields", mover}});
        comps.push_back({{"type", "BenchPart"},
                         {"id", "part" + std::to_string(n)},
                         {"fields", {{"label", "part " + std::to_string(n)}, {"tint", "#336699"}}}});
        return json{{"id", "obj" + std::to_string(n)},
                    {"name", "Object " + std::to_string(n)},
                    {"transform", {{"position", {n, 0, 0}}, {"rotation", {0, 10 * n, 0}}}},
                    {"components", comps}};
    };
    json root = node(made++);
    root["children"] = json::array();
    // Each pass takes seven numbers, a group and its six children: 1 + 7 * 7 = 50, so the last
    // group is 43 and its last child 49.
    while (made < 50) {
        json group = node(made++);
        group["children"] = json::array();
        for (int i = 0; i < 6 && made < 50; ++i) group["children"].push_back(node(made++));
        root["children"].push_back(group);
    }
    return json{{"root", root}};
}

void BM_Instantiate_Template50(benchmark::State& state) {
    engine::RegisterContentTypes();
    engine::RegisterComponent<BenchPart>("BenchPart");
    engine::RegisterComponent<BenchMover>("BenchMover");
    engine::World world;
    engine::ReadContext c("bench template");
    auto t = engine::Template::FromJson(Template50(), c);
    // With another object count the time would not be that of the 50 objects in the benchmark's
    // name, so it stops with an error.
    if (!t || t->Tree().ObjectCount() != 50) {
        state.SkipWithError("the template did not load");
        return;
    }
    for (auto _ : state) {
        engine::SceneObject* o = engine::Instantiate(t.get());
        benchmark::DoNotOptimize(o);
        state.PauseTiming();
        // Destroyed in each pass, outside the timing, so that trees do not pile up in the world as
        // the loop runs.
        world.DestroyImmediate(o);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate_Template50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
