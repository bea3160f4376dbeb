/*
 * Holds the non-template half of JSON field reading: the converters that ReadValue calls for
 * rotations, colours, localised texts, dates, references and event bindings. Each converter gets
 * the JSON value, the field, the shared ReadContext and the path used in error messages. The
 * simple converters fill temporaries and assign the field only once the value proves good, so a
 * refused value leaves it as it was. References either resolve at once (assets, live objects) or
 * are queued in the context by id.
 */
#include "engine/reflect/JsonReader.h"

#include "engine/core/Format.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The result is a phrase with its article, made to follow "is not " in ReadRef's asset error. The
// registry's name wins; the fixed phrases serve types it has no name for.
std::string DescribeType(const std::type_info& type) {
    if (const TypeInfo* t = TypeRegistry::Get().Find(type); t && !t->name.empty())
        return (std::string_view("AEIOU").find(t->name[0]) != std::string_view::npos ? "an " : "a ") + t->name;
    if (type == typeid(SceneObject)) return "an object";
    if (type == typeid(Transform)) return "a Transform";
    return "of the field's type";
}

namespace reflect_detail {

// Writes as it goes: [1, "x", 3] stores 1 in out[0] and then fails. Callers therefore pass a
// temporary, not the field itself.
bool ReadFloats(const nlohmann::json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = static_cast<float>(j[i].get<double>());
    }
    return true;
}

void ReadQuaternion(const nlohmann::json& j, Quaternion& v, ReadContext& c, const JsonPath& p) {
    float f[4];
    if (j.is_array() && j.size() == 3 && ReadFloats(j, f, 3)) {
        v = math::Euler(Vector3(f[0], f[1], f[2]));
    } else if (j.is_array() && j.size() == 4 && ReadFloats(j, f, 4)) {
        // The constructor takes w first while the JSON has it last. Normalising makes [0, 0, 0, 2]
        // the same rotation as [0, 0, 0, 1].
        v = glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));  // [x, y, z, w]
    } else {
        c.Error(p, "expected Euler degrees [x, y, z]");
    }
}

void ReadColor(const nlohmann::json& j, Color& v, ReadContext& c, const JsonPath& p) {
    // Alpha starts at 1, so a three-number colour comes out opaque.
    float f[4] = {0, 0, 0, 1};
    if (j.is_string()) {
        if (auto col = text::ParseHtmlColor(j.get_ref<const std::string&>())) {
            v = *col;
            return;
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4) && ReadFloats(j, f, j.size())) {
        v = Color(f[0], f[1], f[2], f[3]);
        return;
    }
    c.Error(p, "expected a colour [r, g, b, a], \"#rrggbb\" or a colour name");
}

void ReadLocalizedString(const nlohmann::json& j, LocalizedString& v, ReadContext& c, const JsonPath& p) {
    if (!j.is_object()) return c.Error(p, "expected {\"table\": ..., \"key\": ...}");
    // Starts from the current value, so {"key": "x"} alone changes the key and keeps the table.
    LocalizedString tmp = v;
    JsonReader r(j, c, p);
    r("table", tmp.table)("key", tmp.key);
    v = tmp;
}

void ReadDateTime(const nlohmann::json& j, LocalDateTime& v, ReadContext& c, const JsonPath& p) {
    if (j.is_string())
        if (auto t = LocalDateTime::Parse(j.get_ref<const std::string&>())) {
            v = *t;
            return;
        }
    c.Error(p, "expected a date and time \"yyyy-MM-dd HH:mm:ss\"");
}

// Null has two meanings here: an error was reported, or the listed entry itself gives no object.
// ReadRef checks c.Failed() to tell them apart.
Object* LiveObject(const nlohmann::json& j, ReadContext& c, const JsonPath& p) {
    if (!c.live || !j.is_number_unsigned() || j.get<size_t>() >= c.live->size()) {
        c.Error(p, "a live reference outside a clone");
        return nullptr;
    }
    return (*c.live)[j.get<size_t>()].Get();
}

// `assign` and `clear` run during this call, but `bindRef` is handed to the context with the id,
// since the target may not have been read yet.
void ReadRef(const nlohmann::json& j, ReadContext& c, const JsonPath& p,
             const std::function<bool(const RefTarget&)>& bindRef, const std::function<bool(Object*)>& assign,
             std::function<void()> clear, const std::string& expected) {
    if (j.is_null()) {
        clear();
        return;
    }
    if (!j.is_object() || j.size() != 1) return c.Error(p, "expected {\"ref\": id}, {\"asset\": path} or null");
    auto it = j.begin();
    // Only "live" carries a number; the other forms need a string, which the get<std::string>
    // calls below rely on.
    if (!it.value().is_string() && it.key() != "live") return c.Error(p, "expected {\"ref\": id}, {\"asset\": path} or null");
    if (it.key() == "ref") {
        c.AddPendingRef(it.value().get<std::string>(), p, bindRef, expected);
    } else if (it.key() == "asset") {
        const std::string& path = it.value().get_ref<const std::string&>();
        if (!c.loadAsset) return c.Error(p, "assets cannot be named here");
        auto [status, obj] = c.loadAsset(path);
        if (status == AssetLookup::Missing) return c.Error(p, "no asset at '" + path + "'");
        if (status == AssetLookup::Failed) {
            clear();  // already reported by its own load
            return;
        }
        // `assign` returns false when the object is not of the field's type.
        if (!assign(obj)) c.Error(p, "the asset '" + path + "' is not " + expected);
    } else if (it.key() == "live") {
        Object* o = LiveObject(it.value(), c, p);
        if (c.Failed()) return;
        if (!o) {
            clear();
        } else if (!assign(o)) {
            c.Error(p, "a live reference of the wrong type");
        }
    } else {
        c.Error(p, "expected {\"ref\": id}, {\"asset\": path} or null");
    }
}

void ReadEventBindings(const nlohmann::json& j, std::vector<EventBinding>& bindings, ReadContext& c,
                       const JsonPath& p) {
    if (!j.is_array()) return c.Error(p, "expected a list of bindings [{\"target\": ..., \"method\": ...}]");
    bindings.clear();
    // Sized before any entry is read, so that a target waiting to be bound is not moved by the
    // vector growing.
    bindings.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        JsonPath at = p.At(i);
        const nlohmann::json& e = j[i];
        if (!e.is_object()) return c.Error(at, "expected {\"target\": ..., \"method\": ...}");
        EventBinding& b = bindings[i];
        JsonReader r(e, c, at);
        r("target", b.target)("method", b.method);
        if (auto a = e.find("arg"); a != e.end()) {
            if (a->is_string()) {
                b.argument = a->get<std::string>();
            } else if (a->is_number() || a->is_boolean()) {
                // Numbers and booleans are kept as their JSON text: 5 becomes "5" and true becomes
                // "true". Null counts as no argument.
                b.argument = a->dump();
            } else if (!a->is_null()) {
                c.Error(at.Child("arg"), "expected a text");
            }
        }
        // The entry stays in the list after this error, and the remaining entries are still read.
        if (b.method.empty()) c.Error(at.Child("method"), "expected a method name");
    }
}

}  // namespace reflect_detail
}  // namespace engine
