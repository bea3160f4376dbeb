/*
 * Supplies the asset, component and enum types that the content tests load, and the fixture that
 * prepares resources for them. Each class lists its fields in a Fields template that archives
 * walk, and RegisterTestTypes ties the classes to the names used in content files. The fixture
 * registers the types before a test loads anything, points the resource root at the good fixtures
 * and empties the log that the recorders share; afterwards it unloads the assets and sets the root
 * again.
 */
#pragma once
// Small asset and component types that the content tests load from the fixtures.
#include <map>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/reflect/Registration.h"
#include "tests/support/WorldFixture.h"

namespace content_test {

enum class ItemKind { RESOURCE = 0, FOOD = 1, TOOL = 2 };

}  // namespace content_test

// This specializes a template of the engine namespace, which cannot be done from inside
// content_test, so that namespace is closed and opened again around it.
template <>
struct engine::EnumNames<content_test::ItemKind> {
    static constexpr std::pair<content_test::ItemKind, std::string_view> table[] = {
        {content_test::ItemKind::RESOURCE, "RESOURCE"},
        {content_test::ItemKind::FOOD, "FOOD"},
        {content_test::ItemKind::TOOL, "TOOL"},
    };
};

namespace content_test {

class Item : public engine::Asset {
public:
    // Starts at -1, so an ID that was read can be told from one that was not.
    int ID = -1;
    std::string displayName;
    float weight = 1.f;
    ItemKind kind = ItemKind::FOOD;
    engine::Color tint = engine::Color::White();
    engine::Ref<Item> upgrade;
    engine::LocalizedString title;
    std::vector<int> tiers;
    std::map<std::string, int> costs;
    engine::LocalDateTime available;
    engine::LayerMask hitMask;
    engine::Vector3 offset{0.f};
    engine::Quaternion facing{1, 0, 0, 0};

    template <class A>
    void Fields(A& a) {
        a("ID", ID)("displayName", displayName)("weight", weight)("kind", kind)("tint", tint)("upgrade", upgrade)(
            "title", title)("tiers", tiers)("costs", costs)("available", available)("hitMask", hitMask)(
            "offset", offset)("facing", facing);
    }
};

// Receives editor-bound calls.
class Counter : public engine::Component {
public:
    int count = 0;
    std::vector<std::string> args;
    // An empty argument counts as 1 and other texts add their number, so '3' adds 3. A text that
    // does not start with a number makes stoi throw.
    void Add(const std::string& arg) {
        args.push_back(arg);
        count += arg.empty() ? 1 : std::stoi(arg);
    }
    template <class A>
    void Fields(A& a) {
        // The received arguments are not listed, so they are neither read nor written.
        a("count", count);
    }
};

class Mover : public engine::Behaviour {
public:
    float speed = 0.f;
    engine::Ref<engine::Transform> target;
    engine::Ref<Mover> partner;
    engine::Ref<Item> item;
    engine::Ref<engine::Template> prefab;
    engine::Ref<engine::SceneObject> outside;
    std::vector<engine::Ref<engine::SceneObject>> waypoints;
    engine::Event<> onArrive;

    template <class A>
    void Fields(A& a) {
        a("speed", speed)("target", target)("partner", partner)("item", item)("prefab", prefab)("outside", outside)(
            "waypoints", waypoints)("onArrive", onArrive);
    }
};

// Writes its lifecycle calls to one shared log: "Awake:Name", "OnEnable:Name", ...
class Recorder : public engine::Behaviour {
public:
    // The list is created on first use and returned by reference, so callers can clear it.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    engine::Ref<engine::SceneObject> hideOnAwake;
    bool hideSelf = false;

    template <class A>
    void Fields(A& a) {
        a("hideOnAwake", hideOnAwake)("hideSelf", hideSelf);
    }
    void Awake() override {
        // Noted before anything is switched off, so this entry comes ahead of whatever the
        // deactivation logs.
        Note("Awake");
        if (auto* o = hideOnAwake.Get()) o->SetActive(false);
        if (hideSelf) GetSceneObject()->SetActive(false);
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }

private:
    void Note(const char* what) { Log().push_back(std::string(what) + ":" + GetSceneObject()->GetName()); }
};

inline void RegisterTestTypes() {
    engine::RegisterContentTypes();
    engine::RegisterAsset<Item>("Item");
    engine::RegisterComponent<Counter>("Counter");
    engine::RegisterComponent<Mover>("Mover");
    engine::RegisterComponent<Recorder>("Recorder");
    // Makes Add callable by name, which is how an event binding in a content file refers to it.
    engine::TypeRegistry::Get().Message<Counter>("Add", &Counter::Add);
}

inline std::string FixtureRoot(const char* which) {
    // Ends in a slash because tests append file names to it directly.
    return std::string(ISLANDS_FIXTURES_DIR) + "/content/" + which + "/";
}

// A fresh world with the good fixtures as the resource root.
class ContentTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        RegisterTestTypes();
        engine::Resources::SetRoot(FixtureRoot("good"));
        // The list is static and would still hold the entries of the test before.
        Recorder::Log().clear();
    }
    void TearDown() override {
        engine::Resources::UnloadAll();
        engine::Resources::SetRoot("content/");
    }
};

}  // namespace content_test
