#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonText.h"
#include "services/localization/ILocalization.h"
#include "services/localization/TestLocalization.h"

namespace services {

std::string LocalizationTables::GetString(std::string_view table, std::string_view key) {
    auto& byTable = tables[language];
    auto it = byTable.find(table);
    if (it == byTable.end()) it = byTable.emplace(std::string(table), LoadTable(language, std::string(table))).first;
    if (!it->second) {
        engine::Log::Warning("Localization: no table \"{}\" for language \"{}\"; showing the key \"{}\"", table,
                             language, key);
        return std::string(key);
    }
    auto entry = it->second->find(key);
    if (entry == it->second->end()) {
        engine::Log::Warning("Localization: no key \"{}\" in table \"{}\" ({})", key, table, language);
        return std::string(key);
    }
    return entry->second;
}

// ---- content tables ----

std::string ContentLocalization::Root() const {
    return root.empty() ? engine::Resources::Root() + "Localization" : root;
}

std::optional<LocalizationTables::Table> ContentLocalization::LoadTable(const std::string& lang,
                                                                         const std::string& table) {
    std::string file = Root() + "/" + lang + "/" + table + ".json";
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;  // the lookup warns; a language may lack a table
    std::stringstream text;
    text << in.rdbuf();
    engine::JsonTextError error;
    std::optional<nlohmann::json> parsed = engine::ParseJsonText(text.str(), error);
    if (!parsed) {
        engine::Log::Error("Localization: {}: {}{}", file, error.pointer.empty() ? "" : error.pointer + ": ",
                           error.Describe());
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        engine::Log::Error("Localization: {} is not a JSON object of key -> text", file);
        return std::nullopt;
    }
    Table out;
    for (auto& [key, value] : doc.items()) {
        // One bad entry costs only itself: the rest of the table still shows.
        if (!value.is_string()) {
            engine::Log::Error("Localization: {} at /{}: the text must be a string", file, key);
            continue;
        }
        out.emplace(key, value.get<std::string>());
    }
    return out;
}

// ---- test double ----

void TestLocalization::SetTable(std::string lang, std::string table, Table entries) {
    tables[lang][table] = std::move(entries);
}

void TestLocalization::SetString(std::string table, std::string key, std::string text) {
    auto& slot = tables[GetLanguage()][table];
    if (!slot) slot.emplace();
    (*slot)[std::move(key)] = std::move(text);
}

std::string TestLocalization::GetString(std::string_view table, std::string_view key) {
    lookups.emplace_back(table, key);
    return LocalizationTables::GetString(table, key);
}

std::optional<LocalizationTables::Table> TestLocalization::LoadTable(const std::string&, const std::string&) {
    return std::nullopt;
}

// ---- the service in use ----

namespace {

std::shared_ptr<ILocalization>& Current() {
    static std::shared_ptr<ILocalization> current;
    return current;
}

}  // namespace

ILocalization& Localization() {
    if (!Current()) Current() = std::make_shared<ContentLocalization>();
    return *Current();
}

void UseLocalization(std::shared_ptr<ILocalization> localization) { Current() = std::move(localization); }

}  // namespace services
