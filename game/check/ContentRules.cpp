// The rules every content has: references that resolve, GUIDs where state is saved by them,
// beacons that spawn once, animators that have what code and content ask of them, the sound
// aliases, pool paths and custom cameras code names, and the string-table keys content names.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/content/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "game/characters/Equipment.h"
#include "game/characters/PlayerSkinScriptableObejct.h"
#include "game/check/CodeNames.h"
#include "game/check/ContentCheck.h"

using nlohmann::json;
using Kind = ContentFile::Kind;

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }
// Uses the same helper as Walk, so a key is written alike in the pointers of both.
std::string PointerTo(const std::string& key) {
    std::string p;
    engine::AppendPointerToken(p, key);
    return p;
}

// The pointer leads into `fields` and lasts only as long as it does. A value that is not an object
// has no members and gives null.
const json* Field(const json& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : &*it;
}
// A missing field and one that is not a string both read as "", which most callers take as unset.
std::string Text(const json& fields, const char* name) {
    const json* f = Field(fields, name);
    return f && f->is_string() ? f->get<std::string>() : std::string();
}
// A value of another type, such as the number 1, counts as absent and gives `otherwise`.
bool Flag(const json& fields, const char* name, bool otherwise) {
    const json* f = Field(fields, name);
    return f && f->is_boolean() ? f->get<bool>() : otherwise;
}
// The id of a {"ref": id} value, or "".
std::string RefId(const json* v) {
    // "ref" must be the sole member; an object with more beside it is ordinary data. contains
    // comes before the subscript because reading a missing key of a const json is undefined.
    if (!v || !v->is_object() || v->size() != 1 || !v->contains("ref") || !(*v)["ref"].is_string()) return {};
    return (*v)["ref"].get<std::string>();
}
std::string AssetPath(const json* v) {
    // The same strict shape as for RefId, so one value can't be both a reference and an asset
    // path.
    if (!v || !v->is_object() || v->size() != 1 || !v->contains("asset") || !(*v)["asset"].is_string()) return {};
    return (*v)["asset"].get<std::string>();
}

// Calls `f` on the value itself and then on everything below it, parents first, scalars included.
// Starting from "" makes the pointers count from the top of the document, as in "/roots/0/name".
void Walk(const json& j, const std::string& pointer, const std::function<void(const json&, const std::string&)>& f) {
    f(j, pointer);
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string p = pointer;
            engine::AppendPointerToken(p, it.key());
            Walk(it.value(), p, f);
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) Walk(j[i], pointer + "/" + std::to_string(i), f);
    }
}

// {"asset": path} naming no file, {"ref": id} naming no id of its file, and the scenes and
// pool templates content names by text.
void References(const CheckedContent& content, ContentReport& report) {
    // String tables hold texts, not references, and have no tree to look ids up in.
    for (const ContentFile& f : content.files) {
        if (f.kind == Kind::StringTable) continue;
        Walk(f.doc, "", [&](const json& v, const std::string& p) {
            // An empty path or id falls through both branches and is not reported.
            if (std::string path = AssetPath(&v); !path.empty()) {
                if (!content.HasResource(path)) report.Add(f, p, "no asset at " + Quoted(path));
            } else if (std::string id = RefId(&v); !id.empty()) {
                // An id is looked up within its own file only. Assets have no tree, so a ref
                // inside an asset is reported whatever its id.
                if (f.kind == Kind::Asset || f.tree.ObjectOfId(id) < 0)
                    report.Add(f, p, "no object or component has the id " + Quoted(id));
            }
        });
    }
    // Screens named by their template, object tags the settings list, the SDK's game scene.
    std::set<std::string> tags = {"Untagged"};
    // The tags are gathered in a pass of their own, because a file that uses a tag may come before
    // the settings that list it. The kind is tested before value is called: value throws on a
    // document that is not an object, and only for assets has Run made sure of that.
    for (const ContentFile& f : content.files)
        if (f.kind == Kind::Asset && f.doc.value("type", "") == "ProjectSettings")
            if (const json* t = Field(f.doc, "tags"); t && t->is_array())
                for (const json& tag : *t)
                    if (tag.is_string()) tags.insert(tag.get<std::string>());
    for (const ContentFile& f : content.files) {
        if (f.kind == Kind::Template || f.kind == Kind::Scene) {
            // Finds resourcePath at any depth and in any component, so a new component with such a
            // field is covered at once. Only a template will do; an asset at the same path is
            // still reported.
            Walk(f.doc, "", [&](const json& v, const std::string& p) {
                if (!v.is_object()) return;
                if (auto r = v.find("resourcePath"); r != v.end() && r->is_string() && !r->get<std::string>().empty() &&
                                                     !content.HasTemplate(r->get<std::string>()))
                    report.Add(f, p + "/resourcePath", "no template at " + Quoted(r->get<std::string>()));
            });
            // An object without a tag passes, and "Untagged" passes even when the settings do not
            // list it.
            for (const ContentTree::Object& o : f.tree.objects)
                if (auto t = o.node->find("tag"); t != o.node->end() && t->is_string() && !tags.count(t->get<std::string>()))
                    report.Add(f, o.pointer + "/tag", "the project settings list no tag " + Quoted(t->get<std::string>()));
        }
        // Goes by the field and not by the asset's type, so an asset of another type with a
        // top-level gameSceneName is held to it too.
        if (f.kind == Kind::Asset)
            if (std::string scene = Text(f.doc, "gameSceneName"); !scene.empty() && !content.HasScene(scene))
                report.Add(f, "/gameSceneName", "no scene is named " + Quoted(scene));
    }
    // The scene a portal leads to, and its arrival portal there.
    content.ForEachComponent("WorldPortal", [&](const ContentFile& f, const ContentTree::Component& c) {
        const std::string scene = Text(c.Fields(), "sceneName");
        // An empty scene name means there is no target to check, and the arrival portal is then
        // not looked at either.
        if (scene.empty()) return;
        // Without the target scene there is nothing to search for the arrival portal, so one line
        // is reported and the second check is skipped.
        const ContentFile* target = content.Find(Kind::Scene, scene);
        if (!target) {
            report.Add(f, c.pointer + "/fields/sceneName", "no scene is named " + Quoted(scene));
            return;
        }
        const std::string arrival = Text(c.Fields(), "sceneTargetPortal");
        if (arrival.empty()) return;
        bool found = false;
        // The arrival is matched on portalName in the target scene. If a portal leads to "Cave"
        // and arrives at "Gate", some WorldPortal in "Cave" must have the portalName "Gate".
        for (const ContentTree::Component& other : target->tree.components)
            if (other.type == "WorldPortal" && Text(other.Fields(), "portalName") == arrival) found = true;
        if (!found)
            report.Add(f, c.pointer + "/fields/sceneTargetPortal",
                       "the scene " + Quoted(scene) + " has no portal named " + Quoted(arrival));
    });
    content.ForEachComponent("ObjectPool", [&](const ContentFile& f, const ContentTree::Component& c) {
        const json* pools = Field(c.Fields(), "createPools");
        if (!pools || !pools->is_array()) return;
        for (size_t i = 0; i < pools->size(); ++i) {
            // Unlike the optional names above, a pool entry with no Path is not passed over: it
            // goes through the same template lookup as a wrong path.
            const std::string path = (*pools)[i].is_object() ? Text((*pools)[i], "Path") : std::string();
            if (!content.HasTemplate(path))
                report.Add(f, c.pointer + "/fields/createPools/" + std::to_string(i) + "/Path",
                           "no template at " + Quoted(path));
        }
    });
    for (const ContentFile& f : content.files) {
        if (f.kind != Kind::Asset || f.doc.value("type", "") != "ProjectSettings") continue;
        // An unset first scene passes, and so does an entry of `scenes` that is not a string. The
        // list's entries are reported one by one, with their index in the pointer.
        if (std::string first = Text(f.doc, "firstScene"); !first.empty() && !content.HasScene(first))
            report.Add(f, "/firstScene", "no scene is named " + Quoted(first));
        if (const json* scenes = Field(f.doc, "scenes"); scenes && scenes->is_array())
            for (size_t i = 0; i < scenes->size(); ++i)
                if ((*scenes)[i].is_string() && !content.HasScene((*scenes)[i].get<std::string>()))
                    report.Add(f, "/scenes/" + std::to_string(i), "no scene is named " + Quoted((*scenes)[i].get<std::string>()));
    }
}

// A GUID that saves state: set, and unique in its save list across every scene. Skin assets
// are kept by GUID in the player's record.
void SavedGuids(const CheckedContent& content, ContentReport& report) {
    // Points at the file instead of copying it, which holds because the rule gets the content as
    // const and the list of files does not change meanwhile.
    struct Holder {
        const ContentFile* file;
        std::string pointer;
    };
    // Save space, then GUID, then the first holder. The same GUID in two spaces is no clash: "a1"
    // may be both in "collect" and in "break".
    std::map<std::string, std::map<std::string, Holder>> spaces;
    auto claim = [&](const std::string& space, const std::string& what, const std::string& guid, const ContentFile& f,
                     const std::string& pointer) {
        // Leaves before the emplace; otherwise two components without a GUID would also be
        // reported as duplicates of each other.
        if (guid.empty()) {
            report.Add(f, pointer, "this " + what + " has no GUID; what it saves has no key");
            return;
        }
        // emplace leaves the first holder in place, so a GUID used three times gives two lines,
        // and both name the first place.
        auto [it, fresh] = spaces[space].emplace(guid, Holder{&f, pointer});
        if (!fresh)
            report.Add(f, pointer, "the GUID " + Quoted(guid) + " of this " + what + " is also at " +
                                       it->second.file->file + ": " + it->second.pointer);
    };
    // Reads the table when the rule runs, so an entry registered at any time before that is
    // covered.
    for (const ContentCheck::SavedGuid& g : ContentCheck::SavedGuids())
        content.ForEachComponent(g.type, [&](const ContentFile& f, const ContentTree::Component& c) {
            // A template is only a pattern and does not save by itself, so what stands in a scene
            // is what claims a GUID.
            if (f.kind != Kind::Scene) return;
            // A component that does not save needs no GUID, and one it does have can't clash.
            if (g.saves && !g.saves(c.Fields())) return;
            claim(g.space, g.what, Text(c.Fields(), g.field.c_str()), f, c.pointer + "/fields/" + g.field);
        });
    // Skins are assets and not components, so the loop above can't reach them; they claim in a
    // space of their own.
    for (const ContentFile& f : content.files)
        if (f.kind == Kind::Asset && f.doc.value("type", "") == "PlayerSkinScriptableObejct")
            claim("skin", "skin", Text(f.doc, "guid"), f, "/guid");
}

// A creature beacon that spawns at start, standing on an island a build site opens, spawns
// again when the island opens.
void BeaconsSpawnOnce(const CheckedContent& content, ContentReport& report) {
    content.ForEachComponent("WorldIsland", [&](const ContentFile& f, const ContentTree::Component& island) {
        const json* datas = Field(island.Fields(), "islandDatas");
        if (!datas || !datas->is_array()) return;
        for (const json& d : *datas) {
            // A missing or unresolved NextIsland gives -1 and is passed over here; References
            // reports an id that leads nowhere.
            const int next = d.is_object() ? f.tree.ObjectOfId(RefId(Field(d, "NextIsland"))) : -1;
            if (next < 0) continue;
            // Counts beacons on the opened island itself and at any depth below it. A missing
            // startSpawn reads as off. The line points to the beacon's object and not to the
            // component.
            for (const ContentTree::Component& c : f.tree.components)
                if (c.type == "NPCBeacon" && Flag(c.Fields(), "startSpawn", false) && f.tree.Under(c.object, next))
                    report.Add(f, f.tree.objects[c.object].pointer,
                               "a beacon that spawns at start stands on an island a build site opens; switch its "
                               "startSpawn off");
        }
    });
}

// The controller an animator field of `c` runs, with the animator's object; none when the
// field or the animator names none.
struct UsedController {
    // `path` stays filled in when the controller could not be loaded, and an `animatorObject` of
    // -1 means that no animator was found.
    const engine::AnimatorController* controller = nullptr;
    std::string path;
    int animatorObject = -1;
};
UsedController ControllerOf(const ContentFile& f, const ContentTree::Component& c, const std::string& field) {
    UsedController out;
    const std::string id = RefId(Field(c.Fields(), field.c_str()));
    if (id.empty()) return out;
    const ContentTree::Component* animator = nullptr;
    // The field may refer to the Animator component or to the object that carries it, so both id
    // maps are tried. For an object with two Animators the later one is used.
    if (auto it = f.tree.componentById.find(id); it != f.tree.componentById.end()) {
        animator = &f.tree.components[it->second];
    } else if (auto o = f.tree.objectById.find(id); o != f.tree.objectById.end()) {
        for (const ContentTree::Component* on : f.tree.ComponentsOn(o->second))
            if (on->type == "Animator") animator = on;
    }
    // A ref to some other kind of component ends here too, with an empty result.
    if (!animator || animator->type != "Animator") return out;
    out.path = AssetPath(Field(animator->Fields(), "controller"));
    out.animatorObject = animator->object;
    // The asset is asked for again by its path, this time as a controller; the caller has to test
    // the result for null.
    if (!out.path.empty()) out.controller = engine::Resources::Load<engine::AnimatorController>(out.path);
    return out;
}

void Animators(const CheckedContent& content, ContentReport& report) {
    using engine::AnimatorParameterType;
    auto typeName = [](AnimatorParameterType t) { return std::string(engine::EnumToString(t)); };
    // Triggers the equipment content names for the hero's swing.
    std::vector<std::string> swings;
    // dynamic_cast also accepts types derived from Equipment and gives null for a file without an
    // asset. Two pieces naming the same trigger leave it here twice, which does no harm because
    // the report drops repeated lines.
    for (const ContentFile& f : content.files)
        if (auto* e = dynamic_cast<const Equipment*>(f.asset); e && !e->attackTriggerStr.empty()) swings.push_back(e->attackTriggerStr);

    for (const code_names::AnimatorNeed& need : code_names::AnimatorNeeds())
        content.ForEachComponent(need.component, [&](const ContentFile& f, const ContentTree::Component& c) {
            // ForEachComponent also brings derived types; a need is meant for the named type
            // alone, so they are left out.
            if (c.type != need.component) return;
            UsedController used = ControllerOf(f, c, need.animatorField);
            const engine::AnimatorController* ctl = used.controller;
            // An animator that names no controller asks for nothing here, and a path without a
            // file is already reported by References.
            if (!ctl) return;
            // Faults are put on the controller's file, where they can be mended, and `by` tells
            // which component in which file asks. One controller used from two scenes can
            // therefore give the same fault twice, with different users.
            const ContentFile* ctlFile = content.Find(Kind::Asset, used.path);
            if (!ctlFile) return;
            const std::string by = "(" + need.component + " in " + f.file + ")";
            // The first parameter of the name decides. One of the wrong type gives its own line
            // and returns, so it is not reported as missing as well.
            auto wantParameter = [&](const std::string& name, AnimatorParameterType type) {
                for (const engine::AnimatorParameter& p : ctl->parameters)
                    if (p.name == name) {
                        if (p.type != type)
                            report.Add(*ctlFile, "/parameters", "the parameter " + Quoted(name) + " is a " +
                                                                    typeName(p.type) + "; code sets it as a " +
                                                                    typeName(type) + " " + by);
                        return;
                    }
                report.Add(*ctlFile, "/parameters",
                           "no " + typeName(type) + " parameter " + Quoted(name) + ", which code sets " + by);
            };
            for (const auto& [name, type] : need.parameters) wantParameter(name, type);
            // Swing names come from equipment content and not from the table, so a new weapon with
            // a new trigger is checked without touching the code.
            if (need.equipmentSwings)
                for (const std::string& s : swings) wantParameter(s, AnimatorParameterType::Trigger);
            // Gathered over all layers and states: it is enough that one state anywhere sends the
            // event or has the hook.
            std::set<std::string> events, hooks;
            for (const engine::AnimatorLayer& l : ctl->layers)
                for (const engine::AnimatorState& s : l.states) {
                    for (const engine::AnimationClipEvent& e : s.events) events.insert(e.functionName);
                    for (const engine::StateHook& h : s.behaviours) hooks.insert(h.type);
                }
            for (const std::string& e : need.events)
                if (!events.count(e))
                    report.Add(*ctlFile, "/layers", "no state sends the event " + Quoted(e) + ", which code waits for " + by);
            for (const std::string& h : need.hooks)
                if (!hooks.count(h))
                    report.Add(*ctlFile, "/layers", "no state has the hook " + Quoted(h) + ", which code relies on " + by);
            // The events content sends must reach a component of the animated object.
            std::vector<std::type_index> receivers;
            // Only components on the animator's own object count as receivers, not those on its
            // parents or children. A type the registry does not know can't take a message and is
            // left out.
            for (const ContentTree::Component* on : f.tree.ComponentsOn(used.animatorObject))
                if (const engine::TypeInfo* t = engine::TypeRegistry::Get().FindByName(on->type)) receivers.push_back(t->type);
            // The opposite direction to the check above: every event the controller sends must be
            // taken by some receiver, not just those code waits for. It depends on the object that
            // carries the animator, so it is done for each user of the controller.
            for (size_t li = 0; li < ctl->layers.size(); ++li)
                for (size_t si = 0; si < ctl->layers[li].states.size(); ++si) {
                    const engine::AnimatorState& s = ctl->layers[li].states[si];
                    for (size_t ei = 0; ei < s.events.size(); ++ei) {
                        bool handled = false;
                        for (const std::type_index& t : receivers)
                            if (engine::TypeRegistry::Get().FindMessage(t, s.events[ei].functionName)) handled = true;
                        if (!handled)
                            report.Add(*ctlFile,
                                       "/layers/" + std::to_string(li) + "/states/" + std::to_string(si) + "/events/" +
                                           std::to_string(ei) + "/functionName",
                                       "no component of " + f.tree.objects[used.animatorObject].namePath + " in " + f.file +
                                           " takes the event " + Quoted(s.events[ei].functionName));
                    }
                }
        });
    // Hooks content names must be types code has.
    for (const ContentFile& f : content.files) {
        // Goes over the controllers themselves and not their users, so one that no component runs
        // is checked as well.
        auto* ctl = dynamic_cast<const engine::AnimatorController*>(f.asset);
        if (!ctl) continue;
        for (size_t li = 0; li < ctl->layers.size(); ++li)
            for (size_t si = 0; si < ctl->layers[li].states.size(); ++si)
                for (size_t hi = 0; hi < ctl->layers[li].states[si].behaviours.size(); ++hi) {
                    // A hook is named by text in the content, so a misspelt type shows up only by
                    // asking the registry of hook types.
                    const std::string& type = ctl->layers[li].states[si].behaviours[hi].type;
                    if (!engine::StateMachineBehaviours::IsRegistered(type))
                        report.Add(f,
                                   "/layers/" + std::to_string(li) + "/states/" + std::to_string(si) + "/behaviours/" +
                                       std::to_string(hi) + "/type",
                                   "no state hook type is named " + Quoted(type));
                }
    }
}

// The sound aliases, pool templates and custom cameras code names.
void CodeNamedContent(const CheckedContent& content, ContentReport& report) {
    // Each sound manager is held to the whole list by itself; an alias in one does not cover for
    // another.
    content.ForEachComponent("SoundManager", [&](const ContentFile& f, const ContentTree::Component& c) {
        std::set<std::string> aliases;
        if (const json* d = Field(c.Fields(), "soundDatas"); d && d->is_array())
            for (const json& s : *d)
                if (s.is_object() && !AssetPath(Field(s, "Clip")).empty()) aliases.insert(Text(s, "Alias"));
        for (const std::string& name : code_names::SoundAliases())
            if (!aliases.count(name))
                report.Add(f, c.pointer + "/fields/soundDatas", "no sound with a clip has the alias " + Quoted(name) + ", which code plays");
    });
    content.ForEachComponent("ObjectPool", [&](const ContentFile& f, const ContentTree::Component& c) {
        std::set<std::string> aliases;
        // An alias is taken only when its Path leads to a template, so an alias for a missing
        // template can't hide a missing pool path.
        if (const json* d = Field(c.Fields(), "createPools"); d && d->is_array())
            for (const json& p : *d)
                if (p.is_object() && content.HasTemplate(Text(p, "Path"))) aliases.insert(Text(p, "Alias"));
        // For "UI/Hp bar" either a template file at that path or a pool alias of that name is
        // enough.
        for (const std::string& path : code_names::PoolPaths())
            if (!content.HasTemplate(path) && !aliases.count(path))
                report.Add(f, c.pointer + "/fields/createPools",
                           "no template or pool alias is named " + Quoted(path) + ", which code asks the pool for");
    });
    // What code loads by path, for content that runs the game's machinery (it has a pool).
    bool pooled = false;
    // One pool anywhere in the templates or scenes is enough to set this.
    content.ForEachComponent("ObjectPool", [&](const ContentFile&, const ContentTree::Component&) { pooled = true; });
    // The path stands in code and not in a content file, so the line is put on the project
    // settings. The empty pointer stands for the whole file.
    if (pooled)
        for (const std::string& path : code_names::ResourcePaths())
            if (!content.HasResource(path))
                for (const ContentFile& f : content.files)
                    if (f.kind == Kind::Asset && f.doc.value("type", "") == "ProjectSettings")
                        report.Add(f, "", "no asset or template at " + Quoted(path) + ", which code loads");
    content.ForEachComponent("CameraManager", [&](const ContentFile& f, const ContentTree::Component& c) {
        // The predicates of the custom cameras ask about a scene, so a camera manager in a
        // template is not held to them.
        if (f.kind != Kind::Scene) return;
        std::set<std::string> names;
        // Gives -1 when the root is unset or unresolved. Then no names are gathered, and each
        // camera the scene needs is reported.
        const int root = f.tree.ObjectOfId(RefId(Field(c.Fields(), "customCameraRoot")));
        // Only direct children of the root count; a camera nested deeper is not found.
        for (size_t o = 0; o < f.tree.objects.size(); ++o)
            if (root >= 0 && f.tree.objects[o].parent == root) {
                const std::string& path = f.tree.objects[o].namePath;
                // Takes the last part of the path: "Cameras/IntroVirtualCamera" gives
                // "IntroVirtualCamera". Objects without a name have their id here, or "Object".
                names.insert(path.substr(path.rfind('/') + 1));
            }
        for (const code_names::CustomCamera& cam : code_names::CustomCameras()) {
            // A camera is asked for only in scenes that use it, so a scene without a companion
            // beacon need not have the beacon's camera.
            if (!cam.neededIn(f)) continue;
            if (!names.count(cam.name))
                report.Add(f, c.pointer + "/fields/customCameraRoot",
                           "no custom camera is named " + Quoted(cam.name) + ", which " + cam.user + " shows");
        }
    });
}

// Every {"table": t, "key": k} content names is in every language's table t, so is every
// skin's name key, and every key code looks up is in each language that has its table.
void StringTables(const CheckedContent& content, ContentReport& report) {
    // Without tables there is no language to hold keys against, and the walks below would find
    // nothing to report.
    if (content.tables.empty()) return;
    // Gives one line for each language that falls short, and tells a missing table from a missing
    // key. If "Wood" is in "en/Item" but not in "fr/Item", only the French table is named.
    auto want = [&](const ContentFile& f, const std::string& pointer, const std::string& table, const std::string& key) {
        for (const auto& [language, tables] : content.tables) {
            auto t = tables.find(table);
            if (t == tables.end())
                report.Add(f, pointer, "no string table " + Quoted(table) + " in " + Quoted(language));
            else if (!t->second.count(key))
                report.Add(f, pointer, "the string table " + Quoted(language + "/" + table) + " has no key " + Quoted(key));
        }
    };
    // A skin has just the key; its table is fixed in code. The walk below looks for table and key
    // side by side and would not see it, so it is checked here. An empty key passes.
    for (const ContentFile& f : content.files)
        if (f.kind == Kind::Asset && f.doc.value("type", "") == "PlayerSkinScriptableObejct")
            if (std::string key = Text(f.doc, "skinNameKey"); !key.empty())
                want(f, "/skinNameKey", PlayerSkinScriptableObejct::kNameTable, key);
    // A language without the table is passed over here, unlike in `want`, which reports it. The
    // line is put on the table's own file, found by the same "language/table" path that Classify
    // gives it, because the key is asked for by code and not by other content.
    for (const auto& [table, key] : code_names::StringKeys())
        for (const auto& [language, tables] : content.tables)
            if (auto t = tables.find(table); t != tables.end() && !t->second.count(key))
                if (const ContentFile* f = content.Find(Kind::StringTable, language + "/" + table))
                    report.Add(*f, PointerTo(key), "no key " + Quoted(key) + ", which code shows");
    for (const ContentFile& f : content.files) {
        if (f.kind == Kind::StringTable) continue;
        Walk(f.doc, "", [&](const json& v, const std::string& p) {
            // Only an object with exactly these two text members is a string reference; one with a
            // third member is other data. The contains tests come before the subscripts, which
            // must not be used on a missing key of a const json.
            if (!v.is_object() || v.size() != 2 || !v.contains("table") || !v.contains("key") || !v["table"].is_string() ||
                !v["key"].is_string())
                return;
            want(f, p, v["table"].get<std::string>(), v["key"].get<std::string>());
        });
    }
}

}  // namespace

void AddGenericContentRules() {
    // Run calls this every time. Without the guard, each run would put these rules back over a
    // replacement made through AddRule since the last one.
    static bool done = false;
    if (done) return;
    done = true;
    // A null `saves` means that every such component needs a GUID, derived types included.
    ContentCheck::AddSavedGuid({"WorldCollector", "collectGuid", "build site", "collect", nullptr});
    // A resource that regrows saves nothing; one broken for good is kept broken by its GUID.
    ContentCheck::AddSavedGuid({"WorldEnviromentObject", "guid", "resource broken for good", "break",
                                [](const json& f) { return Flag(f, "canBreak", false) && !Flag(f, "canRegen", false); }});
    ContentCheck::AddSavedGuid({"CompanionSpawnBeacon", "beaconGuid", "companion beacon", "companion", nullptr});
    // Chests and summon altars: "World/RewardObject" and "World/Summon".
    ContentCheck::AddSavedGuid({"WorldRewardObject", "guid", "treasure chest", "reward", nullptr});
    ContentCheck::AddSavedGuid({"WorldSummon", "guid", "summon altar", "summon", nullptr});
    // The rules run in this order, so lines about broken references come before those that may
    // follow from them. A rule's name is its key: adding another under the same name replaces it.
    ContentCheck::AddRule("references", References);
    ContentCheck::AddRule("saved GUIDs", SavedGuids);
    ContentCheck::AddRule("beacons spawn once", BeaconsSpawnOnce);
    ContentCheck::AddRule("animators", Animators);
    ContentCheck::AddRule("names code uses", CodeNamedContent);
    ContentCheck::AddRule("string tables", StringTables);
    // These are added inside the same guard, after the generic rules, so their findings come later
    // in the report.
    AddQuestContentRules();
    AddPlayerFacingContentRules();
}
