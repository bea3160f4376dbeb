/*
 * Looks up both consent values in the engine's preferences under their IABTCF keys, keeping no
 * copy.
 */
#include "game/sdk/Privacy.h"

#include "engine/platform/Preferences.h"

namespace Lumbrook {

int Privacy::IS_GDPR_APPLICABLE() { return engine::Preferences::GetInt("IABTCF_gdprApplies", 0); }

std::string Privacy::TCString() { return engine::Preferences::GetString("IABTCF_TCString", ""); }

}  // namespace Lumbrook
