#include "services/store/LocalStoreBase.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/reflect/JsonText.h"
#include "services/store/JsonObjectCheck.h"

namespace services {

namespace {

constexpr std::string_view kObject = "object";
constexpr std::string_view kBool = "bool";
constexpr std::string_view kInt = "int";
constexpr std::string_view kString = "string";

bool IsObjectText(std::string_view json) { return IsJsonObjectText(json); }

// Why the row cannot be what its kind says, or empty when it can.
std::string Fault(const StoreRow& row) {
    const int64_t* number = std::get_if<int64_t>(&row.value);
    const std::string* text = std::get_if<std::string>(&row.value);
    if (row.kind == kObject) return text && IsObjectText(*text) ? "" : "its text is not a JSON object";
    if (row.kind == kBool) return number && (*number == 0 || *number == 1) ? "" : "its value is not 0 or 1";
    if (row.kind == kInt) return number && *number >= INT_MIN && *number <= INT_MAX ? "" : "its value is not an int";
    if (row.kind == kString) return text ? "" : "its value is not text";
    return "unknown kind \"" + row.kind + "\"";
}

const char* Article(std::string_view kind) { return kind == kObject || kind == kInt ? "an" : "a"; }

bool CheckKey(std::string_view key, const char* what) {
    if (!key.empty()) return true;
    engine::Log::Error("Local store: cannot {} an empty key", what);
    return false;
}

}  // namespace

bool LocalStoreBase::Write(std::string_view key, const StoreRowView& row) {
    return CheckKey(key, "write") && WriteRow(key, row);
}

bool LocalStoreBase::SaveObject(std::string_view key, std::string_view json) {
    if (!IsObjectText(json)) {
        engine::Log::Error("Local store: refused to save \"{}\": the text is not a JSON object", key);
        return false;
    }
    return Write(key, {kObject, json});
}

bool LocalStoreBase::SetBool(std::string_view key, bool value) { return Write(key, {kBool, int64_t{value}}); }
bool LocalStoreBase::SetInt(std::string_view key, int value) { return Write(key, {kInt, int64_t{value}}); }
bool LocalStoreBase::SetString(std::string_view key, std::string_view value) { return Write(key, {kString, value}); }

std::optional<StoreRow> LocalStoreBase::Read(std::string_view key, std::string_view kind) {
    if (!CheckKey(key, "read")) return std::nullopt;
    std::optional<StoreRow> row = ReadRow(key);
    if (!row) return std::nullopt;
    if (std::string why = Fault(*row); !why.empty()) {
        SetAside(key, why);
        return std::nullopt;
    }
    if (row->kind != kind) {
        engine::Log::Error("Local store: \"{}\" holds {} {}, not {} {}", key, Article(row->kind), row->kind,
                           Article(kind), kind);
        return std::nullopt;
    }
    return row;
}

std::string LocalStoreBase::AsideKey(std::string_view key) {
    std::string aside = std::string(key) + ".corrupt";
    for (int n = 2; HasRow(aside); ++n) aside = std::string(key) + ".corrupt-" + std::to_string(n);
    return aside;
}

void LocalStoreBase::SetAside(std::string_view key, std::string_view why) {
    std::string aside = AsideKey(key);
    if (RenameRow(key, aside))
        engine::Log::Error("Local store: entry \"{}\" is corrupt ({}); set aside as \"{}\" and read as absent", key,
                           why, aside);
    else
        engine::Log::Error("Local store: entry \"{}\" is corrupt ({}) and could not be set aside; read as absent", key,
                           why);
}

std::optional<std::string> LocalStoreBase::LoadObject(std::string_view key) {
    auto row = Read(key, kObject);
    if (!row) return std::nullopt;
    return std::get<std::string>(std::move(row->value));
}

std::optional<bool> LocalStoreBase::GetBool(std::string_view key) {
    auto row = Read(key, kBool);
    if (!row) return std::nullopt;
    return std::get<int64_t>(row->value) != 0;
}

std::optional<int> LocalStoreBase::GetInt(std::string_view key) {
    auto row = Read(key, kInt);
    if (!row) return std::nullopt;
    return static_cast<int>(std::get<int64_t>(row->value));
}

std::optional<std::string> LocalStoreBase::GetString(std::string_view key) {
    auto row = Read(key, kString);
    if (!row) return std::nullopt;
    return std::get<std::string>(std::move(row->value));
}

bool LocalStoreBase::HasKey(std::string_view key) { return !key.empty() && HasRow(key); }

bool LocalStoreBase::DeleteKey(std::string_view key) { return CheckKey(key, "delete") && EraseRow(key); }

// ---- ILocalStore helpers and the store in use ----

bool ILocalStore::SaveObject(std::string_view key, const nlohmann::json& object) {
    if (!object.is_object()) {
        engine::Log::Error("Local store: refused to save \"{}\": the value is not a JSON object", key);
        return false;
    }
    return SaveObject(key, std::string_view(object.dump()));
}

std::optional<nlohmann::json> ILocalStore::LoadObjectJson(std::string_view key) {
    std::optional<std::string> text = LoadObject(key);
    if (!text) return std::nullopt;
    engine::JsonTextError error;
    std::optional<nlohmann::json> object = engine::ParseJsonText(*text, error);
    if (!object) engine::Log::Error("Local store: \"{}\" cannot be read: {}", key, error.Describe());
    return object;
}

}  // namespace services
