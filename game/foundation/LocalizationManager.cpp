/*
 * Fetches texts from the localization service and fills in a value where asked. The overloads
 * taking a LocalizedString unpack its table and key and forward to the string versions, so the
 * look-up happens in one place.
 */
#include "game/foundation/LocalizationManager.h"

#include "engine/core/Format.h"
#include "services/localization/ILocalization.h"

std::string LocalizationManager::GetLocalizedString(const std::string& tableRef, const std::string& key) {
    return services::Localization().GetString(tableRef, key);
}

std::string LocalizationManager::GetLocalizedString(const engine::LocalizedString& local) {
    return GetLocalizedString(local.table, local.key);
}

std::string LocalizationManager::GetLocalizedStringValue(const std::string& tableRef, const std::string& key,
                                                         const std::string& value) {
    // The look-up comes first and the value goes into the translated text: "Need @" with "5" gives
    // "Need 5".
    return engine::text::ReplaceAll(GetLocalizedString(tableRef, key), "@", value);
}

std::string LocalizationManager::GetLocalizedStringValue(const engine::LocalizedString& local, const std::string& value) {
    return GetLocalizedStringValue(local.table, local.key, value);
}
