#pragma once
// The base of the game's seven records. Their local entries are read field by field: a value
// that does not fit (a count that is not a number, an enum value the game does not know, a
// date that is not a date) is one error naming the record's key and the field, and stays at
// its default while the rest of the entry loads. One bad entry of a saved list or counter map
// is skipped the same way. Local texts: enums as their number, dates as DateTime text,
// counter maps as objects keyed by the id's decimal text ({"12":30}).
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/JsonText.h"
#include "game/save/SaveDataClass.h"

namespace records {

// Thrown by the local readers; caught per field or per entry.
struct LocalMismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
void Write(nlohmann::ordered_json& out, const T& v) {
    if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(v);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        out = v.ToText();
    } else if constexpr (std::is_same_v<T, std::map<int, int>>) {
        out = nlohmann::ordered_json::object();
        for (const auto& [k, n] : v) out[engine::text::IntText(k)] = n;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (v) out = *v;
        else out = nullptr;
    } else if constexpr (IsVector<T>::value) {
        out = nlohmann::ordered_json::array();
        for (const auto& e : v) {
            nlohmann::ordered_json j;
            Write(j, e);
            out.push_back(std::move(j));
        }
    } else {
        out = v;
    }
}

// Reads one value; throws on a mismatch. Lists and counter maps skip their bad entries with
// one error each (naming `where`).
template <class T>
void Read(const nlohmann::json& in, T& v, const std::string& where) {
    if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        const std::optional<U> n = in.is_number_integer() ? engine::JsonInteger<U>(in) : std::nullopt;
        if (!n) throw LocalMismatch("not an integer of the enum's range: " + in.dump());
        const T e = static_cast<T>(*n);
        if constexpr (engine::HasEnumNames<T>) {
            if (engine::EnumToName(e).empty()) throw LocalMismatch("unknown value " + in.dump());
        }
        v = e;
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        if (!in.is_string()) throw LocalMismatch("not a date text: " + in.dump());
        auto d = engine::DateTime::Parse(in.get<std::string>());
        if (!d) throw LocalMismatch("not a date: " + in.dump());
        v = *d;
    } else if constexpr (std::is_same_v<T, std::map<int, int>>) {
        if (!in.is_object()) throw LocalMismatch("not an object: " + in.dump());
        std::map<int, int> out;
        for (auto it = in.begin(); it != in.end(); ++it) {
            auto id = engine::text::ParseInt(it.key());
            const std::optional<int> count = engine::JsonInteger<int>(it.value());
            if (!id || *id < INT32_MIN || *id > INT32_MAX || !it.value().is_number_integer() || !count) {
                engine::Log::Error("{}: the entry \"{}\": {} is not an id and a count; it is skipped", where,
                                   it.key(), it.value().dump());
                continue;
            }
            out[static_cast<int>(*id)] = *count;
        }
        v = std::move(out);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (in.is_null()) v.reset();
        else if (in.is_string()) v = in.get<std::string>();
        else throw LocalMismatch("not a text: " + in.dump());
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) throw LocalMismatch("not a list: " + in.dump());
        T out;
        for (size_t i = 0; i < in.size(); ++i) {
            typename T::value_type e{};
            try {
                Read(in[i], e, where);
                out.push_back(std::move(e));
            } catch (const std::exception& ex) {
                engine::Log::Error("{}: entry {} does not fit ({}); it is skipped", where, i, ex.what());
            }
        }
        v = std::move(out);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // Converting a number that does not fit is undefined: range first.
        const std::optional<T> n = engine::JsonInteger<T>(in);
        if (!n) throw LocalMismatch("not an integer that fits: " + in.dump());
        v = *n;
    } else {
        v = in.get<T>();
    }
}

struct LocalWriter {
    nlohmann::ordered_json& out;
    void Cloud(const char*, FBDatabase::FBType, ICloudValue&) {}
    template <class T>
    void Local(const char* name, const T& value) {
        Write(out[name], value);
    }
};

struct LocalReader {
    const nlohmann::json& in;
    std::string key;
    void Cloud(const char*, FBDatabase::FBType, ICloudValue&) {}
    template <class T>
    void Local(const char* name, T& value) {
        auto it = in.find(name);
        if (it == in.end()) return;
        const std::string where = key + "/" + name;
        try {
            T read = value;
            Read(*it, read, where);
            value = std::move(read);
        } catch (const std::exception& e) {
            engine::Log::Error("{}: the saved value does not fit ({}); it stays at its default", where, e.what());
        }
    }
};

}  // namespace records

template <class Derived>
class RecordBase : public SaveDataClass {
public:
    std::vector<CloudField> CloudFields() override {
        std::vector<CloudField> out;
        savefields::CloudLister v{out};
        static_cast<Derived&>(*this).SaveFields(v);
        return out;
    }
    nlohmann::ordered_json LocalJson() const override {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        records::LocalWriter v{out};
        const_cast<Derived&>(static_cast<const Derived&>(*this)).SaveFields(v);
        return out;
    }
    void ReadLocalJson(const nlohmann::json& object) override {
        records::LocalReader v{object, this->GetKey()};
        static_cast<Derived&>(*this).SaveFields(v);
    }
};
