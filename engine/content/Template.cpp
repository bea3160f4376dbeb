/*
 * Makes a Template from a JSON document by parsing the object under "root", checking it if asked,
 * and naming the template after that root object.
 */
#include "engine/content/Template.h"

namespace engine {

std::unique_ptr<Template> Template::FromJson(const nlohmann::json& doc, ReadContext& c, bool check) {
    if (!doc.is_object() || !doc.contains("root")) {
        c.Error("", "a template is {\"root\": {object}}");
        return nullptr;
    }
    auto t = std::make_unique<Template>();
    t->file = c.File();
    if (!t->tree.ParseRoot(doc["root"], "/root", c)) return nullptr;
    if (check && !t->tree.Check(c)) return nullptr;
    t->SetName(t->tree.Roots().front().name);
    return t;
}

}  // namespace engine
