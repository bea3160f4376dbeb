#pragma once
// The base of every save record. A record lists its fields once, in declaration order, in
//
//   template <class V> void SaveFields(V& v) {
//       v.Cloud("Player/Max HP", FBDatabase::FBType::SINGLE, playerMaxHp);
//       v.Local("_loginType", _loginType);
//   }
//
// and derives from SaveRecord<itself>. The one table is walked by every reader and writer:
// the save manager's cloud field list (names, kinds, values), the local store's JSON writer
// and reader. Fields in neither call live at run time only.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/save/FBDatabase.h"

// Each record's nested Controller implements it; it has no operations of its own.
class ISaveDataClassController {
public:
    virtual ~ISaveDataClassController() = default;
};

class SaveDataClass {
public:
    virtual ~SaveDataClass() = default;
    // The record's local store key, a constant text.
    virtual std::string GetKey() const = 0;
    // A new controller bound to this record.
    virtual std::unique_ptr<ISaveDataClassController> GetController() = 0;

    struct CloudField {
        FBDatabase database;
        ICloudValue* value;  // a field of the record; records are never replaced
    };
    // The cloud fields in declaration order.
    virtual std::vector<CloudField> CloudFields() = 0;
    // The local fields as one JSON object, in declaration order.
    virtual nlohmann::ordered_json LocalJson() const = 0;
    // Sets the local fields the object holds (the others keep their values). Throws
    // nlohmann::json::exception when a member does not fit its field.
    virtual void ReadLocalJson(const nlohmann::json& object) = 0;
};

namespace savefields {

// Local fields go through nlohmann's conversions (numbers, bools, texts, enums as their
// integer, lists, maps, and any type with to_json / from_json); an optional text is null
// when none.
template <class T>
void ToLocal(nlohmann::ordered_json& out, const T& v) {
    out = v;
}
template <class T>
void ToLocal(nlohmann::ordered_json& out, const std::optional<T>& v) {
    if (v) out = *v;
    else out = nullptr;
}
template <class T>
void FromLocal(const nlohmann::json& in, T& v) {
    v = in.get<T>();
}
template <class T>
void FromLocal(const nlohmann::json& in, std::optional<T>& v) {
    if (in.is_null()) v.reset();
    else v = in.get<T>();
}

struct CloudLister {
    std::vector<SaveDataClass::CloudField>& out;
    void Cloud(const char* name, FBDatabase::FBType type, ICloudValue& value) {
        out.push_back({FBDatabase(name, type), &value});
    }
    template <class T>
    void Local(const char*, T&) {}
};

struct LocalWriter {
    nlohmann::ordered_json& out;
    void Cloud(const char*, FBDatabase::FBType, ICloudValue&) {}
    template <class T>
    void Local(const char* name, const T& value) {
        ToLocal(out[name], value);
    }
};

struct LocalReader {
    const nlohmann::json& in;
    void Cloud(const char*, FBDatabase::FBType, ICloudValue&) {}
    template <class T>
    void Local(const char* name, T& value) {
        auto it = in.find(name);
        if (it != in.end()) FromLocal(*it, value);
    }
};

}  // namespace savefields

// Implements the field-table operations of SaveDataClass from Derived::SaveFields.
template <class Derived>
class SaveRecord : public SaveDataClass {
public:
    std::vector<CloudField> CloudFields() override {
        std::vector<CloudField> out;
        savefields::CloudLister v{out};
        self().SaveFields(v);
        return out;
    }
    nlohmann::ordered_json LocalJson() const override {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        savefields::LocalWriter v{out};
        // The writer only reads the fields; SaveFields is one template for every visitor.
        const_cast<SaveRecord*>(this)->self().SaveFields(v);
        return out;
    }
    void ReadLocalJson(const nlohmann::json& object) override {
        savefields::LocalReader v{object};
        self().SaveFields(v);
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};
