/*
 * Turns a live record into ordered JSON by letting the record list its own fields. A type's Fields
 * calls the writer once per field, the writer hands each value to WriteValue, and WriteValue picks
 * the JSON form from the static type. Nested records, vectors and maps come back into WriteValue,
 * so one call on the outermost record writes the whole tree. The same WriteContext is passed down
 * all the way, which lets the caller decide in one place how references look.
 */
#pragma once
// Writes a record's fields as JSON in declaration order (dumps, and cloning a live object
// through the same field lists that content reading uses).
#include <nlohmann/json.hpp>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/reflect/Traits.h"

namespace engine {

// How references are written: {"ref": id} inside the tree being written, {"asset": path} for
// assets, {"live": n} for outside objects while cloning. Without a rule a reference is null.
struct WriteContext {
    std::function<nlohmann::ordered_json(const Object*)> encodeRef;
    // A null object is answered here, so encodeRef is called only with a real object.
    nlohmann::ordered_json EncodeRef(const Object* o) const {
        if (!o) return nullptr;
        return encodeRef ? encodeRef(o) : nlohmann::ordered_json(nullptr);
    }
};

class JsonWriter {
public:
    // An existing object is kept and added to, so several Fields calls, such as a base's and then
    // its derived type's, can share one writer. Anything else in `out` is replaced by an empty
    // object.
    JsonWriter(nlohmann::ordered_json& out, const WriteContext& context) : out(out), context(context) {
        if (!out.is_object()) out = nlohmann::ordered_json::object();
    }

    template <class T>
    JsonWriter& operator()(std::string_view name, T& field);

    nlohmann::ordered_json& Json() { return out; }
    const WriteContext& Context() const { return context; }

private:
    // Both members are references: the JSON and the context must outlive the writer.
    nlohmann::ordered_json& out;
    const WriteContext& context;
};

namespace reflect_detail {
// The shortest text that reads back as the same float, as a JSON number.
nlohmann::ordered_json FloatJson(float f);
nlohmann::ordered_json WriteEventBindings(const std::vector<EventBinding>& b, const WriteContext& c);
}  // namespace reflect_detail

// The branches are tested from top to bottom at compile time, and the first match wins. Specific
// types therefore stand before the general HasFields test.
template <class T>
nlohmann::ordered_json WriteValue(T& v, const WriteContext& c) {
    using namespace reflect_detail;
    using J = nlohmann::ordered_json;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return J(v);
    } else if constexpr (std::is_enum_v<T>) {
        // An enum value without a name is written as its number, so the value is not lost.
        std::string_view n = EnumToName(v);
        if (!n.empty()) return J(std::string(n));
        return J(static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<T>) {
        return J(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatJson(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return J(static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4>) {
        J a = J::array();
        for (int i = 0; i < T::length(); ++i) a.push_back(FloatJson(v[i]));
        return a;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // A rotation becomes three Euler numbers, not the four quaternion components.
        Vector3 e = math::ToEuler(v);
        return J::array({FloatJson(e.x), FloatJson(e.y), FloatJson(e.z)});
    } else if constexpr (std::is_same_v<T, Color>) {
        return J::array({FloatJson(v.r), FloatJson(v.g), FloatJson(v.b), FloatJson(v.a)});
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        return J(v.value);
    } else if constexpr (std::is_same_v<T, LocalizedString>) {
        return J{{"table", v.table}, {"key", v.key}};
    } else if constexpr (std::is_same_v<T, LocalDateTime>) {
        return J(v.ToString());
    } else if constexpr (IsVector<T>::value) {
        J a = J::array();
        // Elements recurse with the same context, so a vector of references or of records needs no
        // branch of its own.
        for (auto& e : v) a.push_back(WriteValue(e, c));
        return a;
    } else if constexpr (IsStringMap<T>::value) {
        J o = J::object();
        // The keys come out in the map's own order, since ordered_json keeps the order of
        // insertion.
        for (auto& [k, e] : v) o[k] = WriteValue(e, c);
        return o;
    } else if constexpr (IsRef<T>::value) {
        return c.EncodeRef(v.Get());
    } else if constexpr (IsEvent<T>::value) {
        return WriteEventBindings(v.Bindings(), c);
    } else if constexpr (HasFields<T>) {
        // A nested record gets its own object and writer; the outer writer stores the finished
        // object under the field's name.
        J o = J::object();
        JsonWriter w(o, c);
        v.Fields(w);
        return o;
    } else {
        // The condition depends on T, so it fails only when this branch is instantiated for an
        // unsupported type, not whenever the header is included.
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

template <class T>
JsonWriter& JsonWriter::operator()(std::string_view name, T& field) {
    // Writing a name again replaces the earlier value but keeps its first position.
    out[std::string(name)] = WriteValue(field, context);
    return *this;
}

}  // namespace engine
