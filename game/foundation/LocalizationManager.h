#pragma once
// Localised texts by table and key in the current language, with "@" as the one value
// placeholder.
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "game/foundation/Singleton.h"

class LocalizationManager : public SingletonStatic<LocalizationManager> {
public:
    std::string GetLocalizedString(const std::string& tableRef, const std::string& key);
    std::string GetLocalizedString(const engine::LocalizedString& local);
    std::string GetLocalizedStringValue(const std::string& tableRef, const std::string& key, const std::string& value);
    std::string GetLocalizedStringValue(const engine::LocalizedString& local, const std::string& value);
};
