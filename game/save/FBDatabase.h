#pragma once
// Cloud-mirrored values and change-tracked collections. A record marks each cloud field with
// FBDatabase (its child name below the user's node and its kind). Values write their JSON
// text and load themselves from a node snapshot; collections remember which keys changed
// since the last write, and whether each was set or removed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/save/SaveJson.h"
#include "services/cloud/DataSnapshot.h"

using DataSnapshot = services::DataSnapshot;

// The marker of a record's cloud field: where it lives below the user's node and how it is
// written.
struct FBDatabase {
    enum class FBType { SINGLE = 0, LIST = 1, DICTIONARY = 2 };
    FBDatabase(std::string name, FBType type) : Name(std::move(name)), Type(type) {}
    std::string Name;  // "/" nests: "Player/Max HP"
    FBType Type;
};

// Thrown by Init when a node does not fit the value; the loaders catch it per field (the
// save manager) or per collection child ("Legacy Data? ...").
struct InitError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class IDatabaseInit {
public:
    virtual ~IDatabaseInit() = default;
    // Loads this value from the node; throws InitError when the node does not fit.
    virtual void Init(const DataSnapshot& data) = 0;
    // The same, told the node's path for the messages of what it skips.
    virtual void InitAt(const DataSnapshot& data, std::string_view where) { Init(data); }
};

// The change table's view for the writer, whatever the element type.
class IUpdateDictionary {
public:
    using ChangeFn = std::function<void(const std::string& key, const std::string* json)>;
    virtual ~IUpdateDictionary() = default;
    // Calls f for every change in the order first recorded: the key and the element's JSON
    // text as it is now, or nullptr when the child is to be removed.
    virtual void ForEachChange(const ChangeFn& f) const = 0;
    virtual size_t ChangeCount() const = 0;
    virtual void ChangeClear() = 0;
};

// A record's cloud field value: loads itself, writes its JSON text and, for collections,
// hands out its change table.
class ICloudValue : public IDatabaseInit {
public:
    virtual void WriteJson(std::string& out) const = 0;
    std::string ToJson() const {
        std::string s;
        WriteJson(s);
        return s;
    }
    virtual IUpdateDictionary* UpdateDictionary() { return nullptr; }
    // True once after a load that left the cloud's keys out of step with the loaded
    // positions; the change table then holds the repair (see FBList::Init).
    virtual bool TakeLoadRepair() { return false; }
};

// The change table: key -> element now there, or nullptr for a removed child. Kept in the
// order keys were first recorded; a later record of the same key replaces the value in place.
template <class T>
class ChangeTable {
public:
    using Entry = std::pair<std::string, std::shared_ptr<T>>;

    void Record(std::string key, std::shared_ptr<T> v) {
        if (const size_t at = Slot(key); at != kNone) {
            entries[at].second = std::move(v);
            return;
        }
        if (!index.empty() || entries.size() >= kIndexFrom) {
            if (index.empty())
                for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
            index.emplace(key, entries.size());
        }
        entries.emplace_back(std::move(key), std::move(v));
    }
    // nullptr when the key is not recorded; else the recorded value (itself null for removal).
    const std::shared_ptr<T>* Find(const std::string& key) const {
        const size_t at = Slot(key);
        return at == kNone ? nullptr : &entries[at].second;
    }
    const std::vector<Entry>& Entries() const { return entries; }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() {
        entries.clear();
        index.clear();
    }

private:
    // Short tables are searched; long ones (a whole list re-recorded) get an index.
    static constexpr size_t kIndexFrom = 32;
    static constexpr size_t kNone = size_t(-1);
    size_t Slot(const std::string& key) const {
        if (!index.empty()) {
            auto it = index.find(key);
            return it == index.end() ? kNone : it->second;
        }
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first == key) return i;
        return kNone;
    }
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> index;
};

// The change table of a collection and its writer's view, shared by lists and maps.
template <class T>
class TrackedChanges : public IUpdateDictionary {
public:
    // The change table itself, not a copy.
    const ChangeTable<T>& GetUpdateDictionary() const { return changeDic; }
    void ChangeClear() override { changeDic.clear(); }
    size_t ChangeCount() const override { return changeDic.size(); }
    void ForEachChange(const ChangeFn& f) const override {
        std::string json;
        for (const auto& [k, v] : changeDic.Entries()) {
            if (!v) {
                f(k, nullptr);
                continue;
            }
            json.clear();
            v->WriteJson(json);
            f(k, &json);
        }
    }

protected:
    ChangeTable<T> changeDic;
};

// ---- value wrappers ----

class DInt : public ICloudValue {
public:
    DInt() = default;
    explicit DInt(int v) : Value(v) {}
    int Value = 0;
    void Init(const DataSnapshot& data) override;
    void WriteJson(std::string& out) const override { savejson::Object(out).Int("Value", Value).End(); }
    bool Equals(const DInt& o) const { return Value == o.Value; }
};

class DBool : public ICloudValue {
public:
    DBool() = default;
    explicit DBool(bool v) : Value(v) {}
    bool Value = false;
    void Init(const DataSnapshot& data) override;
    void WriteJson(std::string& out) const override { savejson::Object(out).Bool("Value", Value).End(); }
    bool Equals(const DBool& o) const { return Value == o.Value; }
};

class DFloat : public ICloudValue {
public:
    DFloat() = default;
    explicit DFloat(float v) : Value(v) {}
    float Value = 0;
    void Init(const DataSnapshot& data) override;
    void WriteJson(std::string& out) const override { savejson::Object(out).Float("Value", Value).End(); }
    bool Equals(const DFloat& o) const { return Value == o.Value; }
};

class DString : public ICloudValue {
public:
    DString() = default;
    explicit DString(std::string v) : Value(std::move(v)) {}
    explicit DString(const char* v) : Value(std::string(v)) {}
    std::optional<std::string> Value;  // none is written as null
    void Init(const DataSnapshot& data) override;
    void WriteJson(std::string& out) const override { savejson::Object(out).String("Value", Value).End(); }
    // Ordinal; two nones are equal.
    bool Equals(const DString& o) const { return Value == o.Value; }
};

class DVector3 : public ICloudValue {
public:
    DVector3() = default;
    DVector3(float x, float y, float z) : Value(x, y, z) {}
    explicit DVector3(const engine::Vector3& v) : Value(v) {}
    engine::Vector3 Value{0.f};
    float x() const { return Value.x; }
    float y() const { return Value.y; }
    float z() const { return Value.z; }
    void SetX(float v) { Value.x = v; }
    void SetY(float v) { Value.y = v; }
    void SetZ(float v) { Value.z = v; }
    void Init(const DataSnapshot& data) override;
    void WriteJson(std::string& out) const override {
        savejson::Object(out).Float("x", Value.x).Float("y", Value.y).Float("z", Value.z).End();
    }
    // Within 0.00001 of each other (squared distance below 9.99999944e-11).
    bool Equals(const DVector3& o) const {
        const engine::Vector3 d = Value - o.Value;
        return glm::dot(d, d) < 9.99999944e-11f;
    }
};

namespace fbdetail {
// Canonical list keys: "0", "1", ... "10" (no sign, no leading zeros).
std::string IndexKey(size_t i);
bool IsIndexKey(const std::string& key, size_t count);
void LogLegacy(std::string_view where, const std::string& key, const char* what);
void ThrowNotObject(std::string_view what, const DataSnapshot& data);
}  // namespace fbdetail

// ---- collections ----

// A list whose changes reach the cloud child by child ("Name/0", "Name/1" ...). Elements are
// shared objects, since the change table refers to the element now at an index: an element
// changed in place after being recorded is written as it is at flush time.
//
// Change it only through the members below; the Base* members record nothing (loading).
template <class T>
class FBList : public ICloudValue, public TrackedChanges<T> {
    using TrackedChanges<T>::changeDic;

public:
    using Element = std::shared_ptr<T>;

    int Count() const { return static_cast<int>(items.size()); }
    bool Empty() const { return items.empty(); }

    // Indexer get: element i, or nullptr (and one error) past the end.
    T* Get(int i) const {
        if (!InRange(i, "read")) return nullptr;
        return items[i].get();
    }
    Element GetShared(int i) const { return InRange(i, "read") ? items[i] : nullptr; }
    // Indexer set: i -> v.
    void Set(int i, T v) { Set(i, std::make_shared<T>(std::move(v))); }
    void Set(int i, Element v) {
        if (!InRange(i, "set") || !NotNull(v)) return;
        items[i] = v;
        changeDic.Record(fbdetail::IndexKey(i), std::move(v));
    }
    // (count - 1) -> v.
    void Add(T v) { Add(std::make_shared<T>(std::move(v))); }
    void Add(Element v) {
        if (!NotNull(v)) return;
        items.push_back(v);
        changeDic.Record(fbdetail::IndexKey(items.size() - 1), std::move(v));
    }
    // The old last index -> none (when i was not the last), then i -> none. Elements that
    // move down are not recorded: a caller removing anywhere but the end follows with
    // WriteAllData.
    void RemoveAt(int i) {
        if (!InRange(i, "remove")) return;
        const int last = Count() - 1;
        if (i != last) changeDic.Record(fbdetail::IndexKey(last), nullptr);
        changeDic.Record(fbdetail::IndexKey(i), nullptr);
        items.erase(items.begin() + i);
    }
    // Removes the first element that is the same object as item.
    bool Remove(const T* item) {
        for (int i = 0; i < Count(); ++i)
            if (items[i].get() == item) {
                RemoveAt(i);
                return true;
            }
        return false;
    }
    // Every index -> none, recorded before emptying.
    void Clear() {
        for (size_t i = 0; i < items.size(); ++i) changeDic.Record(fbdetail::IndexKey(i), nullptr);
        items.clear();
    }
    // Every index i -> element i.
    void WriteAllData() {
        for (size_t i = 0; i < items.size(); ++i) changeDic.Record(fbdetail::IndexKey(i), items[i]);
    }

    // By value (Equals), as the records search their GUID lists.
    int IndexOf(const T& v) const {
        for (int i = 0; i < Count(); ++i)
            if (items[i]->Equals(v)) return i;
        return -1;
    }
    bool Contains(const T& v) const { return IndexOf(v) >= 0; }

    void BaseAdd(T v) { items.push_back(std::make_shared<T>(std::move(v))); }
    void BaseAdd(Element v) {
        if (NotNull(v)) items.push_back(std::move(v));
    }
    void BaseClear() { items.clear(); }

    const std::vector<Element>& Items() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    IUpdateDictionary* UpdateDictionary() override { return this; }

    // Appends one element per child, in the snapshot's order ("10" after "9"); a child that
    // does not load is logged as "Legacy Data? ..." and skipped. Nothing is recorded, unless
    // an empty list loads keys with a gap ("0", "2": a lost write or a skipped child): the
    // next writes would then leave a stale child that duplicates or loses an element on the
    // following load. So every position and every orphan key (as a removal) is recorded, and
    // TakeLoadRepair tells the owner to write the field. A list that already held elements
    // is not the node's mirror, so a load into it only appends.
    void Init(const DataSnapshot& data) override { InitAt(data, data.Key()); }
    void InitAt(const DataSnapshot& data, std::string_view where) override {
        if (!data.Value().is_object()) fbdetail::ThrowNotObject("FBList", data);
        const std::vector<DataSnapshot> children = data.Children();
        const size_t held = items.size();
        bool inStep = true;
        for (const DataSnapshot& child : children) {
            try {
                auto v = std::make_shared<T>();
                v->Init(child);
                if (child.Key() != fbdetail::IndexKey(items.size() - held)) inStep = false;
                items.push_back(std::move(v));
            } catch (const std::exception& e) {
                fbdetail::LogLegacy(where, child.Key(), e.what());
                inStep = false;
            }
        }
        if (inStep || held > 0) return;
        WriteAllData();
        for (const DataSnapshot& child : children)
            if (!fbdetail::IsIndexKey(child.Key(), items.size())) changeDic.Record(child.Key(), nullptr);
        loadRepair = true;
    }
    bool TakeLoadRepair() override { return std::exchange(loadRepair, false); }

    void WriteJson(std::string& out) const override {
        out += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i) out += ',';
            items[i]->WriteJson(out);
        }
        out += ']';
    }

private:
    bool InRange(int i, const char* what) const {
        if (i >= 0 && i < Count()) return true;
        engine::Log::Error("FBList: cannot {} index {} of a list of {}", what, i, items.size());
        return false;
    }
    static bool NotNull(const Element& v) {
        if (v) return true;
        engine::Log::Error("FBList: a null element is not stored");
        return false;
    }
    std::vector<Element> items;
    bool loadRepair = false;
};

// A map whose changes reach the cloud child by child ("Name/<key>"). Entries keep the order
// they were added in, which is the order of the whole JSON object.
template <class T>
class FBDictionary : public ICloudValue, public TrackedChanges<T> {
    using TrackedChanges<T>::changeDic;

public:
    using Element = std::shared_ptr<T>;

    int Count() const { return static_cast<int>(items.size()); }
    bool ContainsKey(const std::string& key) const { return Index(key) >= 0; }

    // Indexer get: the element, or nullptr and one error naming the key.
    T* Get(const std::string& key) const {
        const int i = Index(key);
        if (i < 0) {
            engine::Log::Error("FBDictionary: no key \"{}\"", key);
            return nullptr;
        }
        return items[i].second.get();
    }
    // Like Get, without the error (for callers that treat a missing key as "none").
    T* TryGet(const std::string& key) const {
        const int i = Index(key);
        return i < 0 ? nullptr : items[i].second.get();
    }
    // key -> v. A present key is one error naming the key, and changes nothing.
    bool Add(const std::string& key, T v) {
        if (Index(key) >= 0) {
            engine::Log::Error("FBDictionary: key \"{}\" is already present", key);
            return false;
        }
        auto p = std::make_shared<T>(std::move(v));
        items.emplace_back(key, p);
        changeDic.Record(key, std::move(p));
        return true;
    }
    // Indexer set: adds or replaces; key -> v.
    void Set(const std::string& key, T v) { Set(key, std::make_shared<T>(std::move(v))); }
    void Set(const std::string& key, Element v) {
        if (!v) {
            engine::Log::Error("FBDictionary: a null element is not stored under \"{}\"", key);
            return;
        }
        BaseSet(key, v);
        changeDic.Record(key, std::move(v));
    }
    // key -> none, recorded also when the key was absent.
    void Remove(const std::string& key) {
        const int i = Index(key);
        if (i >= 0) items.erase(items.begin() + i);
        changeDic.Record(key, nullptr);
    }
    // Every key -> none, recorded before emptying.
    void Clear() {
        for (auto& [k, v] : items) changeDic.Record(k, nullptr);
        items.clear();
    }

    const std::vector<std::pair<std::string, Element>>& Items() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    // Base map indexer: adds or replaces, recording nothing.
    void BaseSet(const std::string& key, Element p) {
        const int i = Index(key);
        if (i >= 0) items[i].second = std::move(p);
        else items.emplace_back(key, std::move(p));
    }

    IUpdateDictionary* UpdateDictionary() override { return this; }

    // Sets one key per child (entries the node lacks stay); a child that does not load is
    // logged as "Legacy Data? ..." and skipped. Nothing is recorded.
    void Init(const DataSnapshot& data) override { InitAt(data, data.Key()); }
    void InitAt(const DataSnapshot& data, std::string_view where) override {
        if (!data.Value().is_object()) fbdetail::ThrowNotObject("FBDictionary", data);
        for (const DataSnapshot& child : data.Children()) {
            try {
                auto v = std::make_shared<T>();
                v->Init(child);
                BaseSet(child.Key(), std::move(v));
            } catch (const std::exception& e) {
                fbdetail::LogLegacy(where, child.Key(), e.what());
            }
        }
    }

    void WriteJson(std::string& out) const override {
        out += '{';
        bool first = true;
        for (const auto& [k, v] : items) {
            if (!first) out += ',';
            first = false;
            savejson::AppendString(out, k);
            out += ':';
            v->WriteJson(out);
        }
        out += '}';
    }

private:
    int Index(const std::string& key) const {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].first == key) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::pair<std::string, Element>> items;
};
