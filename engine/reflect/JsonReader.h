/*
 * Maps JSON onto C++ fields at compile time. A record's Fields method calls the reader once per
 * field; the reader finds the key and passes its value to ReadValue, which picks a conversion from
 * the field's type. Lists, maps and nested records lead back into ReadValue with a longer path,
 * while one ReadContext is shared by the whole walk and collects errors and references still to be
 * bound. Fields must stay at their addresses until those references are bound, because the stored
 * callbacks point at them.
 */
#pragma once
// Reads a JSON object into a record's fields:
//   template <class Archive> void Fields(Archive& a) { a("guid", guid)("speed", speed); }
// An absent field keeps its default. A value of the wrong type is reported once for the
// whole load (file and JSON pointer) and leaves the field as it was.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/Traits.h"

namespace engine {

// Holds only references: the JSON object, the context and the path must all outlive the reader. It
// is meant to live on the stack for one Fields call.
class JsonReader {
public:
    JsonReader(const nlohmann::json& object, ReadContext& context, const JsonPath& path)
        : object(object), context(context), path(path) {}

    template <class T>
    JsonReader& operator()(std::string_view name, T& field);

    // False as well when the JSON value is not an object.
    bool Has(std::string_view name) const { return object.is_object() && object.contains(name); }
    const nlohmann::json& Json() const { return object; }
    ReadContext& Context() { return context; }
    const JsonPath& Path() const { return path; }

private:
    const nlohmann::json& object;
    ReadContext& context;
    const JsonPath& path;
};

namespace reflect_detail {

bool ReadFloats(const nlohmann::json& j, float* out, size_t n);
template <class L, class H>
bool WholeNumber(const nlohmann::json& j, L lo, H hi, long long& out) {
    std::optional<long long> n = JsonWholeNumber(j, static_cast<long double>(lo), static_cast<long double>(hi));
    if (n) out = *n;
    return n.has_value();
}
void ReadEventBindings(const nlohmann::json& j, std::vector<EventBinding>& bindings, ReadContext& c,
                       const JsonPath& p);
void ReadColor(const nlohmann::json& j, Color& v, ReadContext& c, const JsonPath& p);
void ReadQuaternion(const nlohmann::json& j, Quaternion& v, ReadContext& c, const JsonPath& p);
void ReadLocalizedString(const nlohmann::json& j, LocalizedString& v, ReadContext& c, const JsonPath& p);
void ReadDateTime(const nlohmann::json& j, LocalDateTime& v, ReadContext& c, const JsonPath& p);
// Null, {"ref": id} (bound later), {"asset": path} or {"live": n}. Calls `assign` with the
// object for an asset or a live object; returns false after an error.
void ReadRef(const nlohmann::json& j, ReadContext& c, const JsonPath& p,
             const std::function<bool(const RefTarget&)>& bindRef, const std::function<bool(Object*)>& assign,
             std::function<void()> clear, const std::string& expected);
Object* LiveObject(const nlohmann::json& j, ReadContext& c, const JsonPath& p);

// How a Ref<T> field takes a target named by id: a component of T, or for an object id the
// object itself (T an object type), its Transform, or its first component of T.
template <class T>
bool BindRef(Ref<T>& field, const RefTarget& t) {
    // A target that names a component. A Ref to the object type takes the component's owner, while
    // Ref<Object> is left out of that rule and goes to the cast, so it refers to the component
    // itself.
    if (t.component) {
        if constexpr (std::is_base_of_v<T, SceneObject> && !std::is_same_v<T, Object>) {
            field = t.object;
            return true;
        } else if (T* p = dynamic_cast<T*>(t.component)) {
            field = p;
            return true;
        }
        return false;
    }
    // From here the id must name an object; a target that is neither kind is refused.
    if (!t.isObject) return false;
    if constexpr (std::is_base_of_v<T, SceneObject>) {
        field = t.object;
        return true;
    } else {
        if constexpr (std::is_base_of_v<T, Transform>) {
            if (!t.object) return true;  // only checking: every object has one
            field = t.object->GetTransform();
            return true;
        }
        // The first match in list order wins, so with two components of type T the later one can
        // only be reached by its own id.
        if (t.components)
            for (Component* c : *t.components)
                if (T* p = dynamic_cast<T*>(c)) {
                    field = p;
                    return true;
                }
        return false;
    }
}

}  // namespace reflect_detail

// The order of the branches matters: bool is also an integral type, so it must be caught before
// the integer branch, and types with their own JSON form come before the general HasFields case. A
// scalar is assigned only after its checks, whereas a list or map is emptied first and then
// filled, so a bad element does not bring the old contents back.
template <class T>
void ReadValue(const nlohmann::json& j, T& v, ReadContext& c, const JsonPath& p) {
    using namespace reflect_detail;
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return c.Error(p, "expected true or false");
        v = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_string()) {
            auto e = EnumFromName<T>(j.get_ref<const std::string&>());
            if (!e) return c.Error(p, "'" + j.get<std::string>() + "' is not one of this field's names");
            v = *e;
        } else if (j.is_number_integer()) {
            using U = std::underlying_type_t<T>;
            long long n = 0;
            // Checked against the underlying type before the cast: for an enum stored in uint8_t,
            // 256 is refused instead of wrapping to 0.
            if (!WholeNumber(j, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), n))
                return c.Error(p, "the number is out of range");
            const T e = static_cast<T>(static_cast<U>(n));
            if constexpr (HasEnumNames<T>) {
                // With a name table, a number must match a listed value. A combination such as 3
                // from flags 1 and 2 is refused unless the table lists 3.
                if (EnumToName(e).empty()) return c.Error(p, j.dump() + " is not one of this field's values");
            }
            v = e;
        } else {
            return c.Error(p, "expected a name or a number");
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number()) return c.Error(p, "expected a number");
        // 5.0 is accepted as 5. Testing 5.5 here gives it its own message; WholeNumber would
        // refuse it too, but the error would speak of the range.
        if (j.is_number_float() && j.get<double>() != std::trunc(j.get<double>()))
            return c.Error(p, "expected a whole number");
        long long n = 0;
        // For 64-bit unsigned fields the upper limit is that of long long, because the number
        // travels through one.
        if (!WholeNumber(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), n))
            return c.Error(p, "the number is out of range");
        v = static_cast<T>(n);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return c.Error(p, "expected a number");
        v = static_cast<T>(j.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return c.Error(p, "expected a text");
        v = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4>) {
        // The component count comes from the size: a Vector3 of three floats gives 3, which is
        // also the array length required.
        constexpr size_t n = sizeof(T) / sizeof(float);
        // Read aside, so [1, 2, "x"] does not leave the field half changed.
        T tmp;
        if (!ReadFloats(j, &tmp[0], n))
            return c.Error(p, n == 2 ? "expected [x, y]" : n == 3 ? "expected [x, y, z]" : "expected [x, y, z, w]");
        v = tmp;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        ReadQuaternion(j, v, c, p);
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadColor(j, v, c, p);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        // A number is taken as the mask itself, not as a layer index: 5 means layers 0 and 2.
        if (j.is_number_integer()) {
            v.value = static_cast<int>(j.get<long long>());
            return;
        }
        if (!j.is_array()) return c.Error(p, "expected a list of layer names or a number");
        int mask = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_string()) return c.Error(p.At(i), "expected a layer name");
            int layer = LayerMask::NameToLayer(j[i].get_ref<const std::string&>());
            // Unlike LayerMask::GetMask, which skips unknown names, one unknown name here refuses
            // the whole list and keeps the old mask.
            if (layer < 0 || layer > 31) return c.Error(p.At(i), "no layer is named '" + j[i].get<std::string>() + "'");
            // With the built-in names, ["Default", "Water"] gives 1 | 16 = 17.
            mask |= 1 << layer;
        }
        v.value = mask;
    } else if constexpr (std::is_same_v<T, LocalizedString>) {
        ReadLocalizedString(j, v, c, p);
    } else if constexpr (std::is_same_v<T, LocalDateTime>) {
        ReadDateTime(j, v, c, p);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return c.Error(p, "expected a list");
        // Sized once: pending references keep the addresses of the elements.
        v.clear();
        v.resize(j.size());
        // Each element reports under its own index. One that fails keeps its default value, so the
        // list still has the length of the JSON array.
        for (size_t i = 0; i < j.size(); ++i) ReadValue(j[i], v[i], c, p.At(i));
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) return c.Error(p, "expected an object");
        v.clear();
        // The entry is created before its value is read, so a key with a bad value is still
        // present, holding a default.
        for (auto it = j.begin(); it != j.end(); ++it) ReadValue(it.value(), v[it.key()], c, p.Child(it.key()));
    } else if constexpr (IsRef<T>::value) {
        using U = typename IsRef<T>::type;
        // All three callbacks capture the field by reference. The first may be called long after
        // this function returns, so the field must not be moved or destroyed before then.
        ReadRef(
            j, c, p, [&v](const RefTarget& t) { return BindRef(v, t); },
            [&v](Object* o) {
                // The cast also gives null for a null object, so that is refused like a wrong
                // type.
                U* u = dynamic_cast<U*>(o);
                if (!u) return false;
                v = u;
                return true;
            },
            [&v] { v.Reset(); }, DescribeType(typeid(U)));
    } else if constexpr (IsEvent<T>::value) {
        ReadEventBindings(j, v.Bindings(), c, p);
    } else if constexpr (HasFields<T>) {
        if (!j.is_object()) return c.Error(p, "expected an object");
        // Same context, deeper path: errors inside the nested record name their full place. Keys
        // that Fields does not ask for are ignored.
        JsonReader nested(j, c, p);
        v.Fields(nested);
    } else {
        // The condition depends on T so that it fires only when a field of an unsupported type is
        // actually read.
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

template <class T>
JsonReader& JsonReader::operator()(std::string_view name, T& field) {
    if (!object.is_object()) return *this;
    auto it = object.find(name);
    // Only a missing key is skipped. A key set to null goes on to ReadValue, which reports it for
    // most types and clears a reference.
    if (it == object.end()) return *this;
    ReadValue(*it, field, context, path.Child(name));
    return *this;
}

}  // namespace engine
