// Content rules for what the player meets on screen: every flag event a scene places is bound
// to something that calls it and tells its flag apart, every station panel has a row for each
// line of the longest recipe it may show, and every item and equipment has a name and a
// description (whether their keys are in the tables is the string-table rule's part).
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/Resources.h"
#include "game/characters/CraftScriptable.h"
#include "game/characters/Equipment.h"
#include "game/characters/Item.h"
#include "game/check/ContentCheck.h"

using nlohmann::json;
using Kind = ContentFile::Kind;

namespace {

std::string RefId(const json& v) {
    if (!v.is_object() || v.size() != 1 || !v.contains("ref") || !v["ref"].is_string()) return {};
    return v["ref"].get<std::string>();
}

// The ids that some event of the file calls `method` on: {"target": {"ref": id}, "method": m}.
std::set<std::string> EventTargets(const json& j, const std::string& method) {
    std::set<std::string> out;
    std::vector<const json*> todo = {&j};
    while (!todo.empty()) {
        const json* v = todo.back();
        todo.pop_back();
        if (v->is_object()) {
            if (v->contains("target") && v->value("method", "") == method)
                if (std::string id = RefId((*v)["target"]); !id.empty()) out.insert(id);
            for (const auto& [key, child] : v->items()) todo.push_back(&child);
        } else if (v->is_array()) {
            for (const json& child : *v) todo.push_back(&child);
        }
    }
    return out;
}

// True when an animator on object `o` plays a state that sends the event `method`.
bool AnimationSends(const ContentFile& f, int o, const std::string& method) {
    for (const ContentTree::Component* c : f.tree.ComponentsOn(o)) {
        if (c->type != "Animator") continue;
        const json& fields = c->Fields();
        if (!fields.is_object() || !fields.contains("controller")) continue;
        const json& ref = fields["controller"];
        if (!ref.is_object() || !ref.contains("asset") || !ref["asset"].is_string()) continue;
        const auto* ctl = engine::Resources::Load<engine::AnimatorController>(ref["asset"].get<std::string>());
        if (!ctl) continue;
        for (const engine::AnimatorLayer& l : ctl->layers)
            for (const engine::AnimatorState& s : l.states)
                for (const engine::AnimationClipEvent& e : s.events)
                    if (e.functionName == method) return true;
    }
    return false;
}

// An AnalyticsFlagEvent sends nothing unless a button or an animation calls its Event, and a
// flag without its text cannot be told from the others of its type.
void FlagEvents(const CheckedContent& content, ContentReport& report) {
    for (const ContentFile& f : content.files) {
        if (f.kind != Kind::Template && f.kind != Kind::Scene) continue;
        std::set<std::string> called;
        bool computed = false;
        for (size_t i = 0; i < f.tree.components.size(); ++i) {
            const ContentTree::Component& c = f.tree.components[i];
            if (c.type != "AnalyticsFlagEvent") continue;
            const json& fields = c.Fields();
            const json* info = fields.is_object() && fields.contains("additionInfo") ? &fields["additionInfo"] : nullptr;
            if (!info || !info->is_string() || info->get<std::string>().empty())
                report.Add(f, c.pointer + "/fields/additionInfo",
                           "this AnalyticsFlagEvent has no additionInfo; its flag cannot be told from the others");
            if (!computed) {
                called = EventTargets(f.doc, "Event");
                computed = true;
            }
            bool bound = false;
            for (const auto& [id, index] : f.tree.componentById)
                if (index == static_cast<int>(i) && called.count(id)) bound = true;
            for (const auto& [id, index] : f.tree.objectById)
                if (index == c.object && called.count(id)) bound = true;
            if (!bound && !AnimationSends(f, c.object, "Event"))
                report.Add(f, c.pointer,
                           "no button or animation calls Event on this AnalyticsFlagEvent; it never sends its flag");
        }
    }
}

// The rows a panel list fills: a row counts when its first field names an object.
int RowsOf(const ContentTree::Component& c, const char* list, const char* rowObject) {
    const json& fields = c.Fields();
    if (!fields.is_object() || !fields.contains(list) || !fields[list].is_array()) return 0;
    int rows = 0;
    for (const json& row : fields[list])
        if (row.is_object() && row.contains(rowObject) && !RefId(row[rowObject]).empty()) ++rows;
    return rows;
}

// A station panel shows one row per ingredient line and drops the lines past its last row, so
// the player would pay for what the panel never showed.
void IngredientRows(const CheckedContent& content, ContentReport& report) {
    struct Longest {
        size_t lines = 0;
        std::string file;
    } craft, equipment;
    for (const ContentFile& f : content.files) {
        if (f.kind != Kind::Asset) continue;
        if (const auto* r = dynamic_cast<const CraftScriptable*>(f.asset); r && r->Recipe.size() > craft.lines)
            craft = {r->Recipe.size(), f.path};
        if (const auto* e = dynamic_cast<const Equipment*>(f.asset); e && e->Recipe.size() > equipment.lines)
            equipment = {e->Recipe.size(), f.path};
    }
    struct Panel {
        const char* type;
        const char* list;
        const char* rowObject;
        const Longest* longest;
    };
    const Panel panels[] = {
        {"UIFloatingCraft", "detailCraftRecipes", "Object", &craft},
        {"UIFloatingEquipment", "detailEquipmentRecipes", "Object", &equipment},
        {"EquipmentUI", "NextUpgradeEquipment_Ingredients", "ingredientButton", &equipment},
    };
    for (const Panel& p : panels)
        content.ForEachComponent(p.type, [&](const ContentFile& f, const ContentTree::Component& c) {
            const int rows = RowsOf(c, p.list, p.rowObject);
            if (static_cast<size_t>(rows) < p.longest->lines)
                report.Add(f, c.pointer + "/fields/" + p.list,
                           std::to_string(rows) + " ingredient rows, but '" + p.longest->file + "' has " +
                               std::to_string(p.longest->lines) + " ingredient lines");
        });
}

// Every item and equipment is named and described where the player meets it.
void NamesAndDescriptions(const CheckedContent& content, ContentReport& report) {
    for (const ContentFile& f : content.files) {
        if (f.kind != Kind::Asset) continue;
        const engine::LocalizedString* name = nullptr;
        const engine::LocalizedString* desc = nullptr;
        const char* what = nullptr;
        if (const auto* item = dynamic_cast<const Item*>(f.asset)) {
            name = &item->NameLocal, desc = &item->DescLocal, what = "item";
        } else if (const auto* e = dynamic_cast<const Equipment*>(f.asset)) {
            name = &e->NameLocal, desc = &e->DescLocal, what = "equipment";
        } else {
            continue;
        }
        const std::pair<const engine::LocalizedString*, const char*> texts[] = {{name, "NameLocal"}, {desc, "DescLocal"}};
        for (const auto& [text, field] : texts) {
            const std::string pointer = std::string("/") + field;
            if (text->table.empty() || text->key.empty()) {
                report.Add(f, pointer,
                           std::string("this ") + what + " has no " + (text == name ? "name" : "description") +
                               " in the string tables; give it a {\"table\", \"key\"}");
                continue;
            }
            // A key that is there with no text shows a blank line.
            for (const auto& [language, tables] : content.tables) {
                const ContentFile* table = content.Find(Kind::StringTable, language + "/" + text->table);
                if (!table || !table->doc.is_object()) continue;
                auto it = table->doc.find(text->key);
                if (it != table->doc.end() && (!it->is_string() || it->get<std::string>().empty()))
                    report.Add(f, pointer,
                               "the string table '" + language + "/" + text->table + "' has no text for '" + text->key + "'");
            }
        }
    }
}

}  // namespace

void AddPlayerFacingContentRules() {
    ContentCheck::AddRule("flag events", FlagEvents);
    ContentCheck::AddRule("ingredient rows", IngredientRows);
    ContentCheck::AddRule("names and descriptions", NamesAndDescriptions);
}
