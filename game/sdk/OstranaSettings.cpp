/*
 * Finds the settings asset, reads it so that one bad value costs just that field, and keeps the
 * log level where other threads can read it. Instance() looks the asset up once and remembers
 * success or failure; ad settings then come from the asset or from one shared set of defaults. The
 * level lives twice, in the asset and in an atomic copy: Instance() and SetLogLevel() keep the
 * copy up to date, and GetLogLevel() reads it. The lookup itself uses plain statics, so it belongs
 * on the main thread.
 */
#include "game/sdk/OstranaSettings.h"

#include <atomic>
#include <type_traits>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"
#include "game/sdk/OstranaLogger.h"

using namespace engine;

namespace Lumbrook {

namespace {

Ref<OstranaSettings> cached;
// Makes Instance() return nullptr at once after a failed lookup, until ResetCache().
bool lookupFailed = false;
// The level as last read on the main thread: worker threads log too, and the test panel
// rewrites it every frame, so readers off the main thread see only this copy.
std::atomic<LogLevel> level{LogLevel::Warning};
// Stored with release after the level and loaded with acquire, so a thread that sees true also
// sees that level or a newer one.
std::atomic<bool> levelKnown{false};

AdSettings& DefaultAdSettings() {
    static AdSettings defaults;
    return defaults;
}

// Reads the settings field by field. The engine's reader gives up on an asset at its first bad
// value; settings that fail as a whole would leave the SDK without any, so here one bad or
// missing field is one error naming it and keeps its default, and the rest still loads.
class SettingsReader {
public:
    // Keeps references to the JSON, the context and its file name, so it must not outlive them.
    SettingsReader(const nlohmann::json& object, ReadContext& context, std::string pointer)
        : object(object), context(context), file(context.File()), pointer(std::move(pointer)) {}

    template <class T>
    SettingsReader& operator()(std::string_view name, T& field) {
        // The path used in messages: pointer "/adSettings" and name "bannerPosition" give
        // "/adSettings/bannerPosition".
        std::string at = pointer + "/" + std::string(name);
        if (!object.is_object() || !object.contains(name)) {
            Log::Error("{}: {}: missing; the default is used", file, at);
            return *this;
        }
        const nlohmann::json& j = object[std::string(name)];
        if constexpr (std::is_same_v<T, LogLevel>) {
            ReadLogLevel(j, field, at);
        } else if constexpr (HasFields<T>) {
            if (!j.is_object()) {
                Log::Error("{}: {}: expected an object; the defaults are used", file, at);
                return *this;
            }
            // Sections are walked by the same kind of reader, so a bad value inside one costs that
            // value alone, not the section.
            SettingsReader nested(j, context, at);
            field.Fields(nested);
        } else {
            // Read into a copy, so a value that fails halfway leaves the field untouched.
            T value = field;
            // A fresh context per field keeps one failure from counting against the others; only
            // the file name and the asset loader are carried over.
            ReadContext local(file);
            local.loadAsset = context.loadAsset;
            JsonPath root;
            root.prefix = at;
            ReadValue(j, value, local, root);
            if (!local.Failed()) field = value;
        }
        return *this;
    }

private:
    void ReadLogLevel(const nlohmann::json& j, LogLevel& field, const std::string& at) {
        if (j.is_string()) {
            if (auto level = EnumFromName<LogLevel>(j.get_ref<const std::string&>())) {
                field = *level;
                return;
            }
            Log::Error("{}: {}: unknown log level '{}'; the default is used", file, at, j.get<std::string>());
            return;
        }
        // Numbers work as well as names: 3 gives Info, while 5, -1 or 2.5 keep the default.
        if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() <= 4) {
            field = static_cast<LogLevel>(j.get<long long>());
            return;
        }
        Log::Error("{}: {}: unknown log level {}; the default is used", file, at, j.dump());
    }

    const nlohmann::json& object;
    ReadContext& context;
    const std::string& file;
    std::string pointer;
};

}  // namespace

bool AdSettings::HasHBKey(AdType adType) const {
    if (AOS_HB_AppID.empty()) return false;
    switch (adType) {
        case AdType::Banner: return !AOS_HB_BN_SlotID.empty();
        case AdType::Interstitial: return !AOS_HB_IS_SlotID.empty();
        case AdType::Rewarded: return !AOS_HB_RV_SlotID.empty();
        default: return false;
    }
}

void OstranaSettings::Fields(JsonReader& r) {
    const std::string pointer = r.Path().ToPointer();
    SettingsReader reader(r.Json(), r.Context(), pointer);
    AllFields(reader);
    // Values the ad objects cannot work with: one error each, and the default.
    const std::string& file = r.Context().File();
    const Lumbrook::AdSettings defaults;
    // Checked here because the reader takes any integer: 9 is reported and becomes 7.
    if (adSettings.bannerPosition < 0 || adSettings.bannerPosition > 8) {
        Log::Error("{}: {}/adSettings/bannerPosition: unknown banner position {}; the default {} is used", file, pointer,
                   adSettings.bannerPosition, defaults.bannerPosition);
        adSettings.bannerPosition = defaults.bannerPosition;
    }
    auto notNegative = [&](const char* name, float& field, float fallback) {
        // Zero is allowed; an interstitialInterval of -5 becomes 30.
        if (field >= 0) return;
        Log::Error("{}: {}/adSettings/{}: a negative interval ({}); the default {} is used", file, pointer, name, field,
                   fallback);
        field = fallback;
    };
    notNegative("adInitializationDelay", adSettings.adInitializationDelay, defaults.adInitializationDelay);
    notNegative("interstitialInterval", adSettings.interstitialInterval, defaults.interstitialInterval);
}

void OstranaSettings::Fields(JsonWriter& w) { AllFields(w); }

OstranaSettings* OstranaSettings::Instance() {
    if (OstranaSettings* s = cached.Get()) return s;
    if (lookupFailed) return nullptr;
    std::vector<OstranaSettings*> found = Resources::LoadAll<OstranaSettings>("OstranaSettings");
    // A single file is added to what the first search found, so one from each makes two and the
    // lookup fails below.
    if (Resources::FileExists("OstranaSettings.json"))
        if (auto* one = Resources::Load<OstranaSettings>("OstranaSettings")) found.insert(found.begin(), one);
    // The wide search runs only when both narrow ones found nothing.
    if (found.empty()) {
        Log::Info("NOT found, search all");
        found = Resources::LoadAllInEveryFolder<OstranaSettings>();
    }
    if (found.size() != 1) {
        // Said once: every later reader would otherwise repeat it.
        lookupFailed = true;
        // A failure still settles the level, so later GetLogLevel() calls return Warning without
        // another lookup.
        level.store(LogLevel::Warning, std::memory_order_relaxed);
        levelKnown.store(true, std::memory_order_release);
        Log::Error("{}{} Found 0 or multiple OstranaSettingss in Resources folder. There should only be one.",
                   OstranaLogger::OSTRANA_TAG, OstranaLogger::ERROR_TAG);
        return nullptr;
    }
    cached = found.front();
    level.store(found.front()->logLevel, std::memory_order_relaxed);
    levelKnown.store(true, std::memory_order_release);
    return found.front();
}

const AdSettings& OstranaSettings::AdSettings() { return MutableAdSettings(); }

AdSettings& OstranaSettings::MutableAdSettings() {
    if (OstranaSettings* s = Instance()) return s->adSettings;
    // Changes made through this reference go to the shared defaults and last until ResetCache().
    return DefaultAdSettings();
}

LogLevel OstranaSettings::GetLogLevel() {
    // Once the level is known this path touches nothing but atomics, which is what lets worker
    // threads log.
    if (levelKnown.load(std::memory_order_acquire)) return level.load(std::memory_order_relaxed);
    // First read: on the main thread (every SDK flow starts there).
    OstranaSettings* s = Instance();
    level.store(s ? s->logLevel : LogLevel::Warning, std::memory_order_relaxed);
    levelKnown.store(true, std::memory_order_release);
    return level.load(std::memory_order_relaxed);
}

void OstranaSettings::SetLogLevel(LogLevel value) {
    OstranaSettings* s = Instance();
    // Without an asset the call does nothing and the level stays Warning.
    if (!s) return;
    s->logLevel = value;
    // The copy has to follow the asset's field, since GetLogLevel() does not look at the asset
    // again.
    level.store(value, std::memory_order_relaxed);
    levelKnown.store(true, std::memory_order_release);
}

void OstranaSettings::ResetCache() {
    cached.Reset();
    lookupFailed = false;
    levelKnown.store(false, std::memory_order_release);
    // Assigned in place, so references to the shared defaults stay valid and see the original
    // values again.
    DefaultAdSettings() = Lumbrook::AdSettings{};
}

const std::vector<FieldMarker>& OstranaSettings::EditorMarkers() {
    // Keys are JSON pointers built from the names in Fields(), so a renamed field needs its entry
    // changed too.
    static const std::vector<FieldMarker> markers = {
        {"/gameId", LabelOverrideAttribute{"Game ID"}},
        {"/companyLogo", PreviewSprite{}},
        {"/adSettings/AOS_IS_Backup_AdUnitID", DisableEditing{}},
        {"/adSettings/AOS_RV_Backup_AdUnitID", DisableEditing{}},
        {"/adSettings/AOS_BN_Backup_AdUnitID", DisableEditing{}},
        {"/adSettings/AOS_HB_IS_SlotID", DrawIfAttribute{"AOS_HB_AppID", "HB Interstitial Slot ID"}},
        {"/adSettings/AOS_HB_RV_SlotID", DrawIfAttribute{"AOS_HB_AppID", "HB Rewarded Slot ID"}},
        {"/adSettings/AOS_HB_BN_SlotID", DrawIfAttribute{"AOS_HB_AppID", "HB Banner Slot ID"}},
        {"/adSettings/audioAdInterstitialCount", DrawIfAttribute{"showAudioAdAfterInterstitial", "Interstitials per Audio Ad"}},
        {"/adSettings/audioAdPosition", LabelOverrideAttribute{"Audio Ad Logo"}},
    };
    return markers;
}

}  // namespace Lumbrook
