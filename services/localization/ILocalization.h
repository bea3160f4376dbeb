#pragma once
// Localised texts by string table ("UI", "Skin", "Alert") and key, in the current language.
// A key that is not there gives the key itself back, with one warning, so a screen shows
// something readable instead of nothing. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace services {

class ILocalization {
public:
    virtual ~ILocalization() = default;
    virtual std::string GetString(std::string_view table, std::string_view key) = 0;
    virtual const std::string& GetLanguage() const = 0;
    virtual void SetLanguage(std::string language) = 0;
};

// The lookup shared by the content tables and the test double: tables are loaded on first use
// per language and kept.
class LocalizationTables : public ILocalization {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    std::string GetString(std::string_view table, std::string_view key) override;
    const std::string& GetLanguage() const override { return language; }
    void SetLanguage(std::string lang) override { language = std::move(lang); }

protected:
    // The table for a language, or none (after logging why, if it is worth an error).
    virtual std::optional<Table> LoadTable(const std::string& lang, const std::string& table) = 0;
    std::map<std::string, std::map<std::string, std::optional<Table>, std::less<>>, std::less<>> tables;

private:
    std::string language = "en";
};

// The default: one flat JSON object (key -> text) per table and language, in
// <root>/<language>/<table>.json. Without a root given, root is the resource root's
// "Localization" folder (content/Localization), read when a table is first needed.
class ContentLocalization : public LocalizationTables {
public:
    ContentLocalization() = default;
    explicit ContentLocalization(std::string root) : root(std::move(root)) {}
    std::string Root() const;

protected:
    std::optional<Table> LoadTable(const std::string& lang, const std::string& table) override;

private:
    std::string root;
};

// The service the game calls: content tables until UseLocalization replaces it (null puts
// them back).
ILocalization& Localization();
void UseLocalization(std::shared_ptr<ILocalization> localization);

}  // namespace services
