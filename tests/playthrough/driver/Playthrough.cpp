/*
 * Plays the quest chain through touch input alone, with BeforeFrame as the entry. It waits until
 * the game can be steered, notes quest changes, picks a goal from the current quest's condition,
 * and hands it to Steer, which drags the joystick or taps a button. Goals are renewed every
 * kGoalFrames frames together with the links and pads, which routing and pad avoidance read. Route
 * plans over the nav mesh and at most two links. Once the chain has ended, Settle brings the hero
 * home to heal, and a false return from BeforeFrame means there is nothing more to play.
 */
#include "tests/playthrough/driver/Playthrough.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/characters/Companion.h"
#include "game/characters/CraftScriptable.h"
#include "game/characters/Equipment.h"
#include "game/characters/FixedTouchField.h"
#include "game/characters/ItemDropTableScriptable.h"
#include "game/characters/NPC.h"
#include "game/characters/NPCScriptableObject.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerMovement.h"
#include "game/foundation/ResourceManager.h"
#include "game/records/PlayerSaveData.h"
#include "game/records/SaveInventoryData.h"
#include "game/records/SaveQuestData.h"
#include "game/records/SaveWorldData.h"
#include "game/save/SaveManager.h"
#include "game/world/QuestManager.h"
#include "game/world/QuestScriptable.h"
#include "game/world/WorldCollector.h"
#include "game/world/WorldEnviromentObject.h"
#include "game/world/TransportLink.h"
#include "game/world/WorldFloatingUI.h"
#include "game/world/WorldPortal.h"
#include "game/world/WorldTeleport.h"

using namespace engine;

namespace {

// Where the finger goes down on the joystick panel, and how far it drags (past the knob's
// reach, so the hero runs at full speed).
const Vector2 kAnchor(540.f, 600.f);
constexpr float kDrag = 200.f;
// Seconds a resource or creature may hold the driver's attention before it looks elsewhere
// for a while (a tool the resource refuses, a creature that keeps running off).
constexpr double kObjectPatience = 30.0;
// An object taken up at second 100 is dropped shortly after 130 and left alone until about 190.
constexpr double kSkipFor = 60.0;
// Frames a chosen goal is kept before it is chosen afresh.
constexpr int kGoalFrames = 20;

// Distance on the ground plane; height is left out, so an object whose origin lies above or below
// the hero can still be reached.
float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

// Null while there is no player manager. The goal and steering methods use the result unchecked,
// relying on Ready having tested it in the same frame.
Player* Hero() {
    if (!PlayerManager::InstanceExist()) return nullptr;
    return PlayerManager::Instance()->player();
}

SaveManager* Saves() { return SaveManager::InstanceExist() ? SaveManager::Instance() : nullptr; }

// A missing save or inventory reads as zero, the same as an empty bag.
int InventoryCount(int id) {
    SaveManager* s = Saves();
    auto* inv = s ? s->InventoryController() : nullptr;
    return inv ? inv->GetItemCount(id) : 0;
}

// The id of the hero's equipment of a type, from the player record.
int EquippedId(EquipmentType type) {
    SaveManager* s = Saves();
    auto* p = s ? s->PlayerController() : nullptr;
    if (!p) return 0;
    switch (type) {
        case EquipmentType::SWORD: return p->GetSwordId();
        case EquipmentType::PICKAXE: return p->GetPickaxeId();
        case EquipmentType::AXE: return p->GetAxeId();
        default: return 0;
    }
}

// Bare hands get the highest int, so they pass any tier a resource asks for; equipment that cannot
// be found counts as tier 0.
int ToolTier(EquipmentType type) {
    if (type == EquipmentType::HAND) return std::numeric_limits<int>::max();
    const Equipment* e = ResourceManager::Instance()->GetEquipment(EquippedId(type));
    return e ? e->Tier : 0;
}

// "Root/Child/..." of an object, as the input scripts name it.
std::string PathOf(SceneObject* o) {
    std::string path;
    for (Transform* t = o->GetTransform(); t; t = t->GetParent())
        path = path.empty() ? t->GetSceneObject()->GetName() : t->GetSceneObject()->GetName() + "/" + path;
    return path;
}

// Takes one name per level: "UI Canvas/Joystick Panel" finds the root "UI Canvas", then its child
// "Joystick Panel". Inactive objects are found too, so callers check the active state themselves,
// and among siblings of one name the first wins.
SceneObject* FindPath(World& world, const std::string& path) {
    size_t slash = path.find('/');
    SceneObject* o = world.Find(path.substr(0, slash), true);
    while (o && slash != std::string::npos) {
        const size_t next = path.find('/', slash + 1);
        const std::string part = path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
        SceneObject* child = nullptr;
        for (Transform* c : o->GetTransform()->Children())
            if (c->GetSceneObject()->GetName() == part) {
                child = c->GetSceneObject();
                break;
            }
        o = child;
        slash = next;
    }
    return o;
}

}  // namespace

// Besides waiting for the scripted input to finish, this sets the preconditions for the rest of
// the frame: hero, quest manager, save, quest record and movement component all exist, and later
// code uses them without asking again.
bool Playthrough::Ready(World& world) const {
    if (world.GetSystem<Input>().ScriptPlaying()) return false;
    Player* hero = Hero();
    if (!hero || !QuestManager::InstanceExist() || !Saves() || !Saves()->QuestController()) return false;
    auto* move = hero->GetComponent<PlayerMovement>();
    if (!move || !move->canMove) return false;
    SceneObject* stick = FindPath(world, "UI Canvas/Joystick Panel");
    return stick && stick->ActiveInHierarchy();
}

// Expects a direction of length one. A drag takes at least two calls: the first only puts the
// finger down, the next one moves it.
void Playthrough::Push(World& world, Vector2 dir) {
    InputFeed feed(world);
    if (!fingerDown) {
        // The knob's base is put where the finger lands; the drag comes a frame later.
        feed.TouchBegin(0, kAnchor);
        fingerDown = true;
        fingerMoved = false;
        unheard = 0;
        return;
    }
    // A finger that went down while the joystick could not take it (a fade between scenes)
    // is lifted and put down again.
    if (FixedTouchField* stick = world.FindObjectOfType<FixedTouchField>(); stick && !stick->Pressed && ++unheard > 3) {
        // Reached on the fourth unheard call of one touch. Heard calls in between do not reset the
        // count, only a new landing does; the next Push puts the finger down again.
        Release(world);
        return;
    }
    // Direction (1, 0) drags from (540, 600) to (740, 600).
    const Vector2 to = kAnchor + dir * kDrag;
    // Moves of less than a pixel are not sent. The first move of a touch always is, because
    // lastDrag may still hold the end of an earlier touch.
    if (fingerMoved && glm::length(to - lastDrag) < 1.f) return;
    feed.TouchMove(0, to);
    lastDrag = to;
    fingerMoved = true;
}

// Does nothing when no finger is down, so each branch that stops the hero can call it without
// asking. The other touch fields are reset at the next landing.
void Playthrough::Release(World& world) {
    if (!fingerDown) return;
    InputFeed(world).TouchEnd(0);
    fingerDown = false;
}

// Uses touch 0, the same finger as the joystick, so the caller has to Release first, as Steer
// does. The time and path are noted only when the tap is really sent; a button not yet shown is
// therefore tried again on the next frame.
void Playthrough::Tap(World& world, const std::string& path) {
    SceneObject* o = FindPath(world, path);
    const auto& locate = Input::GetObjectLocator();
    if (!o || !o->ActiveInHierarchy() || !locate) {
        if (trace) {
            std::string shown;
            for (SceneObject* p = o; p; p = p->GetTransform()->GetParent() ? p->GetTransform()->GetParent()->GetSceneObject() : nullptr)
                shown = p->GetName() + (p->ActiveSelf() ? "+" : "-") + "/" + shown;
            std::fprintf(stderr, "[trace]   no tap: %s %s\n", path.c_str(), o ? shown.c_str() : "missing");
        }
        return;
    }
    const std::optional<Vector2> at = locate(*o);
    if (!at) return;
    if (trace)
        std::fprintf(stderr, "[trace]   tap %s at (%.0f,%.0f) wood=%d stone=%d\n", path.c_str(), at->x, at->y, InventoryCount(1),
                     InventoryCount(2));
    InputFeed feed(world);
    feed.TouchBegin(0, *at);
    feed.TouchEnd(0);
    tappedAt = world.GetTime().unscaledTime;
    tappedPath = path;
}

// Lists one-way rides, from the spot to step on to the spot where the hero comes out. A pair of
// teleports that point at each other gives two links, one for each direction, and both ends must
// be active.
std::vector<Playthrough::Link> Playthrough::Links(World& world) const {
    std::vector<Link> out;
    for (WorldTeleport* t : world.FindObjectsOfType<WorldTeleport>()) {
        const WorldTeleport* to = t->targetTeleport.Get();
        if (!to || !t->CheckActive() || !to->CheckActive()) continue;
        const Transform* landing = to->destTransform.Get();
        out.push_back({t->GetTransform()->GetPosition(), landing ? landing->GetPosition() : to->GetTransform()->GetPosition()});
    }
    for (TransportLink* dock : world.FindObjectsOfType<TransportLink>()) {
        const TransportLink* to = dock->destLink.Get();
        if (!to || !to->GetSceneObject()->ActiveInHierarchy()) continue;
        // The drop offset is added as it stands in world space; it is not turned with the dock.
        out.push_back({dock->GetTransform()->GetPosition(), to->GetTransform()->GetPosition() + to->dropPosition});
    }
    return out;
}

// Walking distance between two points, or -1 when there is no way. Zero is a valid length, so
// callers test the sign. Both points are first moved onto the mesh, by at most 3 units.
float Playthrough::PathLength(const Vector3& a, const Vector3& b) {
    NavMeshHit from, to;
    if (!NavMesh::SamplePosition(a, 3.f, NavMesh::AllAreas, from) || !NavMesh::SamplePosition(b, 3.f, NavMesh::AllAreas, to))
        return -1.f;
    NavMeshPath p;
    if (!NavMesh::CalculatePath(from.position, to.position, NavMesh::AllAreas, p)) return -1.f;
    // A path can be found and still stop short, for instance at a shore. If its last corner is
    // more than 2.5 units from the goal, it counts as no way at all.
    if (p.Corners().empty() || Flat(p.Corners().back(), b) > 2.5f) return -1.f;
    return p.Length();
}

// Finds where to walk first and the total walking distance. A way on foot wins at once, even if a
// ride would be shorter; otherwise the cheapest chain of one or two links is taken, with the ride
// itself costing nothing. Either output may be null, and both stay untouched on failure.
bool Playthrough::Route(World& world, const Vector3& to, Vector3* step, float* cost) {
    Player* hero = Hero();
    if (!hero) return false;
    const Vector3 from = hero->GetTransform()->GetPosition();
    if (const float d = PathLength(from, to); d >= 0.f) {
        if (step) *step = to;
        if (cost) *cost = d;
        return true;
    }
    float best = -1.f;
    Vector3 first(0.f);
    for (const Link& a : links) {
        const float toA = PathLength(from, a.entry);
        if (toA < 0.f) continue;
        if (const float rest = PathLength(a.exit, to); rest >= 0.f && (best < 0.f || toA + rest < best)) {
            best = toA + rest;
            first = a.entry;
        }
        // With 4 units to the first entry, one link that leaves 6 to walk costs 10; a second link
        // 1 unit on that leaves 2 costs 7 and wins. The step is still the first link's entry.
        for (const Link& b : links) {
            if (&a == &b) continue;
            const float between = PathLength(a.exit, b.entry);
            const float rest = between < 0.f ? -1.f : PathLength(b.exit, to);
            if (rest >= 0.f && (best < 0.f || toA + between + rest < best)) {
                best = toA + between + rest;
                first = a.entry;
            }
        }
    }
    if (best < 0.f) return false;
    if (step) *step = first;
    if (cost) *cost = best;
    return true;
}

// Looks for a source of an item: resources and creatures compete by distance, and a crafting bench
// is considered only when none of them can be reached. On failure goal.what holds the reason.
bool Playthrough::GatherGoal(World& world, int itemId, Goal& goal, int depth) {
    const double now = world.GetTime().unscaledTime;
    const Vector3 from = Hero()->GetTransform()->GetPosition();
    struct Candidate {
        float d;
        SceneObject* o;
        float arrive;
    };
    std::vector<Candidate> found;
    // Entries are not removed when they run out; the time comparison alone lets the object back
    // in.
    auto skipped = [&](SceneObject* o) {
        auto it = skipUntil.find(o);
        return it != skipUntil.end() && it->second > now;
    };
    for (WorldEnviromentObject* r : world.FindObjectsOfType<WorldEnviromentObject>()) {
        const Item* pays = r->GetBreakPerItem().Item.Get();
        if (!pays || pays->ID != itemId || !r->CanBreak() || r->GetBreakPerItem().Count <= 0) continue;
        // An axe of tier 1 passes over a tree whose current requirement is 2, rather than hitting
        // it in vain.
        if (ToolTier(r->GetBreakEquipmentType()) < r->GetRequireTier()) continue;
        SceneObject* o = r->GetSceneObject();
        if (skipped(o)) continue;
        found.push_back({Flat(from, o->GetTransform()->GetPosition()), o, 1.0f});
    }
    for (NPC* npc : world.FindObjectsOfType<NPC>()) {
        if (dynamic_cast<Companion*>(npc) || npc->GetIsDie() || !npc->stat) continue;
        const ItemDropTableScriptable* table = npc->stat->itemDropTable.Get();
        if (!table) continue;
        bool drops = false;
        // One row with any chance above zero is enough; a rare drop ranks the same as a certain
        // one.
        for (const ItemDropTable& row : table->dropTable)
            drops = drops || (row.Item && row.Item->ID == itemId && row.dropPercent > 0.f && row.maxDropAmount > 0);
        SceneObject* o = npc->GetSceneObject();
        if (!drops || skipped(o)) continue;
        found.push_back({Flat(from, o->GetTransform()->GetPosition()), o, 1.0f});
    }
    // Nearest first, so the costly path search runs only until the first source that can be
    // reached.
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.d < b.d; });
    for (const Candidate& c : found) {
        if (!Reachable(world, c.o->GetTransform()->GetPosition())) continue;
        goal.position = c.o->GetTransform()->GetPosition();
        goal.arrive = c.arrive;
        goal.object = c.o;
        return true;
    }
    // Nothing in the world pays it: a bench that makes it, once its inputs are in hand.
    if (depth == 0)
        for (WorldFloatingUI* bench : world.FindObjectsOfType<WorldFloatingUI>()) {
            // Benches are considered at depth 0 only. An input is looked for at depth 1 and must
            // come from a resource or creature, so recipes that need each other cannot recurse
            // without end.
            const CraftScriptable* recipe = bench->craftRecipe.Get();
            if (bench->objectType != WorldFloatingUI::ObjectType::CRAFT || !recipe || recipe->ResultId() != itemId) continue;
            if (!Reachable(world, bench->GetTransform()->GetPosition())) continue;
            auto* worldRecord = Saves()->WorldController();
            const bool working = worldRecord && worldRecord->GetCraftWatingQueue(itemId) > 0;
            // With a craft already queued the hero just goes to the bench, without gathering or
            // tapping. Otherwise the first input that falls short becomes the goal: a line of 2
            // wood with 1 in the bag sends him for wood.
            if (!working)
                for (const ItemStack& line : recipe->Recipe)
                    if (line.Item && InventoryCount(line.Item->ID) < line.Count) return GatherGoal(world, line.Item->ID, goal, 1);
            goal.position = bench->GetTransform()->GetPosition();
            goal.arrive = 2.0f;
            if (!working) goal.tapPath = PathOf(bench->GetSceneObject()) + "/Floating Craft/Detail Panel/Craft Button";
            return true;
        }
    goal.what = "nothing reachable pays item " + std::to_string(itemId);
    return false;
}

bool Playthrough::KillGoal(World& world, int npcId, Goal& goal) {
    const Vector3 from = Hero()->GetTransform()->GetPosition();
    NPC* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (NPC* npc : world.FindObjectsOfType<NPC>()) {
        if (dynamic_cast<Companion*>(npc) || npc->GetIsDie() || !npc->stat || npc->stat->ID != npcId) continue;
        const float d = Flat(from, npc->GetTransform()->GetPosition());
        // The distance is compared first, so reachability is worked out only for a creature nearer
        // than the best so far.
        if (d < bestD && Reachable(world, npc->GetTransform()->GetPosition())) {
            best = npc;
            bestD = d;
        }
    }
    if (!best) {
        goal.what = "no reachable creature " + std::to_string(npcId);
        return false;
    }
    goal.position = best->GetTransform()->GetPosition();
    goal.arrive = 1.0f;
    goal.object = best->GetSceneObject();
    return true;
}

// Turns the quest's condition into a place to go, a distance to stop at and perhaps a button to
// tap. It expects a freshly made goal, since it sets only the fields it needs, and on failure
// goal.what says why.
bool Playthrough::ChooseGoal(World& world, Goal& goal) {
    QuestManager* quests = QuestManager::Instance();
    const QuestScriptable* quest = quests->currentQuest();
    if (!quest) {
        goal.what = "no current quest";
        return false;
    }
    const Vector3 from = Hero()->GetTransform()->GetPosition();
    // Items still missing for a recipe: the first line the inventory cannot pay.
    auto missing = [](const std::vector<ItemStack>& recipe, const std::vector<ItemStack>* paid) -> int {
        // Paid amounts are matched to the recipe by index, and an absent one counts as nothing.
        // With 10 asked and 4 paid, 6 are left: 5 in the bag returns the item's id, 6 moves on to
        // the next line, and -1 means that nothing is short.
        for (size_t i = 0; i < recipe.size(); ++i) {
            const Item* item = recipe[i].Item.Get();
            if (!item) continue;
            const int left = recipe[i].Count - (paid && i < paid->size() ? (*paid)[i].Count : 0);
            if (left > InventoryCount(item->ID)) return item->ID;
        }
        return -1;
    };

    switch (quest->conditionType) {
        case QuestConditionType::GET: {
            const Item* item = quest->getRequireItems.Item.Get();
            if (!item) break;
            return GatherGoal(world, item->ID, goal);
        }
        case QuestConditionType::KILL: {
            const NPCScriptableObject* npc = quest->killTarget.npc.Get();
            if (!npc) break;
            return KillGoal(world, npc->ID, goal);
        }
        case QuestConditionType::UPGRADE: {
            const Equipment* need = quest->equipments.Get();
            if (!need) break;
            WorldFloatingUI* anvil = nullptr;
            for (WorldFloatingUI* s : world.FindObjectsOfType<WorldFloatingUI>())
                if (s->objectType == WorldFloatingUI::ObjectType::EQUIPMENT && s->equipmentType == need->Type &&
                    (!anvil || Flat(from, s->GetTransform()->GetPosition()) < Flat(from, anvil->GetTransform()->GetPosition())))
                    anvil = s;
            if (!anvil) {
                goal.what = "no anvil for the quest's equipment";
                return false;
            }
            // While an upgrade is under way the hero only waits at the anvil, with neither
            // gathering nor a tap.
            auto* worldRecord = Saves()->WorldController();
            const bool waiting = worldRecord && worldRecord->GetUpgradeWating(need->Type).first;
            // The recipe is that of the step after the equipment in hand, not of the quest's own,
            // so equipment two steps ahead is worked towards one upgrade at a time.
            const Equipment* now = ResourceManager::Instance()->GetEquipment(EquippedId(need->Type));
            const Equipment* next = now ? now->NextEquipment.Get() : nullptr;
            if (!waiting && next) {
                if (const int id = missing(next->Recipe, nullptr); id >= 0) return GatherGoal(world, id, goal);
            }
            goal.position = anvil->GetTransform()->GetPosition();
            goal.arrive = 2.0f;
            if (!waiting) goal.tapPath = PathOf(anvil->GetSceneObject()) + "/Floating Equipment/Detail Panel/Upgrade Button";
            return true;
        }
        case QuestConditionType::CUSTOM: {
            // The quest's own target, else the nearest of its navigation targets.
            const QuestTriggerData* target = quests->Nearest(from, [&](const QuestTriggerData& d) {
                return d._tag == quest->customEventTriggerTag;
            });
            if (!target)
                target = quests->Nearest(from, [&](const QuestTriggerData& d) {
                    return std::find(quest->navigationTag.begin(), quest->navigationTag.end(), d._tag) !=
                           quest->navigationTag.end();
                });
            if (!target) {
                goal.what = "no target tagged " + quest->customEventTriggerTag;
                return false;
            }
            const Vector3 at = target->_transform->GetPosition();
            // A build site at the target: pay what it still asks for, then stand on it.
            for (WorldCollector* site : world.FindObjectsOfType<WorldCollector>()) {
                if (!site->IsInit() || site->IsComplete() || Flat(site->GetTransform()->GetPosition(), at) > 2.5f) continue;
                // What the site has already taken in is subtracted, so only the rest has to be in
                // the bag before the hero walks there.
                if (const int id = missing(site->GetRecipe(), &site->GetItemStacks()); id >= 0)
                    return GatherGoal(world, id, goal);
                goal.position = site->GetTransform()->GetPosition();
                goal.arrive = 0.5f;
                return true;
            }
            goal.position = at;
            goal.arrive = 0.5f;
            return true;
        }
    }
    goal.what = "the quest names nothing to go for";
    return false;
}

// Moves the hero one frame closer to the goal, or stops him there and taps. It keeps the planned
// path between calls and follows it corner by corner.
void Playthrough::Steer(World& world, const Goal& goal) {
    Player* hero = Hero();
    const Vector3 from = hero->GetTransform()->GetPosition();
    const double now = world.GetTime().unscaledTime;
    SceneObject* object = goal.object.Get();
    // The clock starts when an object becomes the goal, and hits on it do not restart it. Choosing
    // the same object again leaves it running.
    if (object != trackedObject) {
        trackedObject = object;
        progressTime = now;
    } else if (object && now - progressTime > kObjectPatience) {
        // Clearing haveGoal makes BeforeFrame choose again on the next frame; for this frame the
        // hero still walks to the old goal.
        skipUntil[object] = now + kSkipFor;
        trackedObject = nullptr;
        haveGoal = false;
    }
    // Across water: first to the link that gets there; on it, stand still for the ride.
    Vector3 target = goal.position;
    // Plans again when the goal has moved more than half a unit, as a creature does, or on the
    // 31st call with the same plan.
    if (glm::length(goal.position - pathGoal) > 0.5f || ++pathAge > 30) {
        Vector3 step = goal.position;
        // The result is not needed: when no route is found, step still holds the goal and the hero
        // heads that way.
        Route(world, goal.position, &step);
        routeStep = step;
        path.ClearCorners();
        NavMeshHit hit;
        const Vector3 end = NavMesh::SamplePosition(step, 3.f, NavMesh::AllAreas, hit) ? hit.position : step;
        NavMesh::CalculatePath(from, end, NavMesh::AllAreas, path);
        pathGoal = goal.position;
        pathAge = 0;
        corner = 1;  // the first corner is where the walk started
    }
    target = routeStep;
    const bool direct = glm::length(target - goal.position) <= 0.01f;
    // The step is a link's entry and he stands on it. Dragging on would carry him off the spot
    // before the ride begins.
    if (!direct && Flat(from, target) <= 0.4f) {
        Release(world);
        return;
    }
    // The corners already reached stay behind.
    const std::vector<Vector3>& corners = path.Corners();
    while (corner < corners.size() && Flat(from, corners[corner]) <= 0.4f) ++corner;
    // There, or as near as the mesh lets him come (a station stands in its own hole).
    const bool pathDone = corner >= corners.size() && !corners.empty() && Flat(from, corners.back()) <= 0.4f;
    const float d = Flat(from, goal.position);
    // Once the path is used up, 1.5 units more are allowed: a bench with arrive 2.0 counts as
    // reached from 3.5. This applies only to the goal itself, never to a link on the way.
    if (direct && (d <= goal.arrive || (pathDone && d <= goal.arrive + 1.5f))) {
        Release(world);
        // A different button is tapped at once, the same one again only after more than three
        // seconds, which gives the game time to react.
        if (!goal.tapPath.empty() && (tappedPath != goal.tapPath || now - tappedAt > 3.0)) Tap(world, goal.tapPath);
        return;
    }
    // With no corner left, or no path at all, he goes straight for the target.
    const Vector3 toward = corner < corners.size() ? corners[corner] : target;
    Vector2 dir(toward.x - from.x, toward.z - from.z);
    const float len = glm::length(dir);
    // Standing exactly on the point gives no direction, and the division below would be by zero.
    if (len < 1e-4f) {
        Release(world);
        return;
    }
    Push(world, AroundPads(world, goal, target, Vector2(from.x, from.z), dir / len));
}

// Circles the walk should bend around, because crossing one could carry the hero off or spend his
// items. Inactive teleports and completed sites are left out and may be crossed.
std::vector<Playthrough::Pad> Playthrough::Pads(World& world) const {
    std::vector<Pad> out;
    for (WorldPortal* p : world.FindObjectsOfType<WorldPortal>()) out.push_back({p->GetTransform()->GetPosition(), 2.0f});
    for (WorldTeleport* t : world.FindObjectsOfType<WorldTeleport>())
        if (t->CheckActive()) out.push_back({t->GetTransform()->GetPosition(), 1.9f});
    for (TransportLink* d : world.FindObjectsOfType<TransportLink>()) out.push_back({d->GetTransform()->GetPosition(), 1.9f});
    for (WorldCollector* c : world.FindObjectsOfType<WorldCollector>())
        if (c->IsInit() && !c->IsComplete()) out.push_back({c->GetTransform()->GetPosition(), 2.3f});
    return out;
}

// Bends a direction around the pads in the way. They are taken in list order, and each one sees
// the direction as the one before left it.
Vector2 Playthrough::AroundPads(World& world, const Goal& goal, const Vector3& target, Vector2 hero, Vector2 dir) {
    for (const Pad& pad : pads) {
        // The pad walked to, and the one the walk ends on, are meant.
        if (Flat(pad.at, goal.position) < 0.5f || Flat(pad.at, target) < 0.5f) continue;
        const Vector2 rel = hero - Vector2(pad.at.x, pad.at.z);
        const float d = glm::length(rel);
        // Bending starts half a unit outside the edge, at 2.5 for a radius of 2.0. At the very
        // centre there is no outward direction, so the pad is skipped.
        if (d >= pad.radius + 0.5f || d < 1e-4f) continue;
        const Vector2 out = rel / d;
        if (glm::dot(dir, out) >= 0.f) continue;  // already leaving it
        // Along its edge, on the side the walk was heading, and out again when too close.
        const Vector2 left(-out.y, out.x);
        // Take a pad of radius 2.0 at the origin and a heading of (-0.8, 0.6). From (2.2, 0) the
        // hero turns to (0, 1), along the edge; from (1.5, 0), inside it, the outward part is
        // added and he goes (0.71, 0.71).
        Vector2 along = glm::dot(left, dir) >= 0.f ? left : -left;
        if (d < pad.radius) along += out;
        dir = glm::normalize(along);
    }
    return dir;
}

// Works out clears from changes in the quest record: when the current GUID changes, the one before
// it is noted as cleared at this moment.
void Playthrough::NoteQuest(World& world) {
    const double now = world.GetTime().unscaledTime;
    SaveQuestData::Controller* q = Saves()->QuestController();
    const std::string guid = q->GetCurrentQuest(IslandType::FOREST).value_or("");
    if (guid != currentQuest) {
        // The first quest seen replaces an empty text, which is not a clear.
        if (!currentQuest.empty()) cleared.emplace_back(currentQuest, now);
        currentQuest = guid;
        questSince = now;
        trackedObject = nullptr;
    }
    const QuestScriptable* quest = QuestManager::Instance()->currentQuest();
    // The last quest has no successor, so its GUID never changes and its clear flag has to be read
    // instead. The chainEnded test keeps it from being noted again on later frames.
    if (!chainEnded && quest && !quest->NextQuest() && q->GetQuestClear(IslandType::FOREST)) {
        cleared.emplace_back(currentQuest, now);
        chainEnded = true;
        endedAt = now;
    }
}

// Returns true as long as play should go on. The order of the checks matters: readiness comes
// before any use of the hero, and the quest is noted before chainEnded is read, so the last clear
// leads to Settle in the same frame.
bool Playthrough::BeforeFrame(World& world) {
    if (!failure.empty()) return false;
    if (!Ready(world)) return true;
    const double now = world.GetTime().unscaledTime;
    if (playStartedAt < 0) playStartedAt = now;
    Player* hero = Hero();
    // A scene load (a revive, a portal) makes a new hero and a new joystick: the finger that
    // was down on the old one is gone with it.
    if (hero != lastHero.Get()) {
        lastHero = hero;
        Release(world);
        haveGoal = false;
        // Far from any real goal, so the next Steer drops the path planned for the old hero and
        // plans a new one.
        pathGoal = Vector3(1e9f);
    }
    // A fallen hero is revived in "Game" after the pop-up's countdown.
    if (hero->GetIsDie()) {
        // This branch runs on each frame he lies there; the flag makes it one death.
        if (!heroDown) ++deaths;
        heroDown = true;
        Release(world);
        return true;
    }
    heroDown = false;
    NoteQuest(world);
    if (chainEnded) return Settle(world, *hero);
    if (now - questSince > kQuestLimitSeconds) {
        failure = "quest " + currentQuest + " took longer than the driver's limit";
        return false;
    }
    // Between a quest's clear and the next quest the hero waits.
    if (Saves()->QuestController()->GetQuestClear(IslandType::FOREST)) {
        Release(world);
        return true;
    }
    // Carried by a teleport or a raft: hands off.
    if (hero->GetComponent<PlayerMovement>()->IsTransporting()) {
        Release(world);
        return true;
    }
    // A goal without an object, such as a bench or pad, has an unset reference and cannot be lost.
    // One whose object was destroyed or switched off is lost, and a new goal is chosen at once.
    const bool lost = !goal.object.IsUnset() && (!goal.object || !goal.object->ActiveInHierarchy());
    if (!haveGoal || lost || --goalAge <= 0) {
        // Both lists hold copied positions and the state of this moment, so a teleport opened
        // later joins them at the next choice, at most kGoalFrames frames on.
        links = Links(world);
        pads = Pads(world);
        goal = Goal();
        haveGoal = ChooseGoal(world, goal);
        // Away from "Game" with nothing of the quest here: back through the way out.
        if (!haveGoal && world.GetActiveScene().name != "Game")
            for (WorldPortal* portal : world.FindObjectsOfType<WorldPortal>()) {
                goal.position = portal->GetTransform()->GetPosition();
                goal.arrive = 0.4f;
                haveGoal = true;
                break;
            }
        goalAge = kGoalFrames;
    } else if (SceneObject* o = goal.object.Get()) {
        // Between two choices the goal follows its object, so a moving creature is not chased to
        // where it used to be.
        goal.position = o->GetTransform()->GetPosition();
    }
    if (!haveGoal) {
        // Regrowing resources come back: wait a while before giving up.
        Release(world);
        if (trace && now - tracedAt >= 5.0) {
            tracedAt = now;
            std::fprintf(stderr, "[trace] t=%.1f quest=%s no goal: %s\n", now, currentQuest.c_str(), goal.what.c_str());
        }
        // The time runs from the start of the quest, not from when the goal went missing. Past
        // half the limit, a single frame without a goal is enough to fail.
        if (now - questSince > kQuestLimitSeconds / 2) failure = "quest " + currentQuest + ": " + goal.what;
        return failure.empty();
    }
    if (trace && now - tracedAt >= traceEvery) {
        tracedAt = now;
        const Vector3 at = hero->GetTransform()->GetPosition();
        std::fprintf(stderr, "[trace] t=%.1f quest=%s hp=%d hero=(%.1f,%.1f) goal=(%.1f,%.1f) arrive=%.1f object=%s tap=%s\n",
                     now, currentQuest.c_str(), hero->currentHP, at.x, at.z, goal.position.x, goal.position.z, goal.arrive,
                     goal.object ? PathOf(goal.object.Get()).c_str() : "-", goal.tapPath.c_str());
        if (auto* stick = world.FindObjectOfType<FixedTouchField>())
            std::fprintf(stderr, "[trace]   finger=%d pressed=%d dir=(%.0f,%.0f) strength=%.2f touches=%d\n", fingerDown, stick->Pressed,
                         stick->joystickDir.x, stick->joystickDir.y, stick->distBetweenJoystickBodyToHandle(),
                         world.GetSystem<Input>().TouchCount());
    }
    Steer(world, goal);
    return true;
}

// Returns true while it still needs frames: for the walk home, for healing, then for
// kSettleSeconds of rest without a break.
bool Playthrough::Settle(World& world, Player& hero) {
    // Home to where the game starts, out of the creatures' way, and rest there until the
    // hero is whole: what the device keeps is then what a relaunch finds.
    const double now = world.GetTime().unscaledTime;
    SceneObject* home = world.Find("Hero Spawn", true);
    if (home && now - endedAt < kHomeLimitSeconds) {
        Goal way;
        way.position = home->GetTransform()->GetPosition();
        way.arrive = 0.8f;
        // The extra 0.2 keeps a hero who stopped at the edge of 0.8 from being sent off again by a
        // small shift: at 0.9 he is home, at 1.1 he walks.
        if (Flat(hero.GetTransform()->GetPosition(), way.position) > way.arrive + 0.2f) {
            // BeforeFrame returns before its own countdown once the chain has ended, so here
            // goalAge only times the refresh of links and pads.
            if (--goalAge <= 0) {
                links = Links(world);
                pads = Pads(world);
                goalAge = kGoalFrames;
            }
            Steer(world, way);
            restingSince = -1;
            return true;
        }
    }
    Release(world);
    // A wound starts the rest over. If he is still not whole at the home limit, the run stops all
    // the same.
    if (hero.currentHP < hero.maxHP) {
        restingSince = -1;
        return now - endedAt < kHomeLimitSeconds;
    }
    if (restingSince < 0) restingSince = now;
    return now - restingSince < kSettleSeconds;
}

// Can be called at any point of the run. The keys endedAt and failure appear only when they apply,
// so a reader has to allow for their absence; cleared keeps the order in which the quests were
// finished.
nlohmann::json Playthrough::Report() const {
    nlohmann::json quests = nlohmann::json::array();
    for (const auto& [guid, at] : cleared) quests.push_back({{"guid", guid}, {"clearedAt", at}});
    nlohmann::json r{{"cleared", quests}, {"chainEnded", chainEnded}, {"playStartedAt", playStartedAt}, {"deaths", deaths}};
    if (chainEnded) r["endedAt"] = endedAt;
    if (!failure.empty()) r["failure"] = failure;
    r["current"] = currentQuest;
    return r;
}
