#pragma once
// Test double: tables set by code, per language (the current one unless named). Lookups are
// counted so a test can see which texts a screen asked for.
#include <string>
#include <utility>
#include <vector>

#include "services/localization/ILocalization.h"

namespace services {

class TestLocalization : public LocalizationTables {
public:
    void SetTable(std::string table, Table entries) { SetTable(GetLanguage(), std::move(table), std::move(entries)); }
    void SetTable(std::string lang, std::string table, Table entries);
    void SetString(std::string table, std::string key, std::string text);

    std::string GetString(std::string_view table, std::string_view key) override;
    // (table, key) of every lookup, in order.
    const std::vector<std::pair<std::string, std::string>>& Lookups() const { return lookups; }

protected:
    std::optional<Table> LoadTable(const std::string& lang, const std::string& table) override;

private:
    std::vector<std::pair<std::string, std::string>> lookups;
};

}  // namespace services
