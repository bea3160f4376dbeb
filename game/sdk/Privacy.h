#pragma once
// Consent values the ad networks are given. The two consent preferences are read anew on
// every call: a consent tool may write them at any time.
#include <string>

namespace Lumbrook {

class Privacy {
public:
    static inline std::string CCPA_STRING = "";
    static inline bool HAS_ATT_CONSENT = true;

    // "IABTCF_gdprApplies", 0 when unset.
    static int IS_GDPR_APPLICABLE();
    // "IABTCF_TCString", "" when unset.
    static std::string TCString();
    // No app settings screen on this platform.
    static void OpenAppSettings() {}
};

}  // namespace Lumbrook
