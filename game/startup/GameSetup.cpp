/*
 * Calls the registration of the game's layers in three groups: types, then load hooks, then links.
 * The order between groups is kept here and nowhere else. A new layer adds its calls to the
 * matching groups.
 */
#include "game/startup/GameSetup.h"

#include "game/characters/CharacterGameTypes.h"
#include "game/characters/CharacterTypes.h"
#include "game/foundation/FoundationTypes.h"
#include "game/links/RecordLinks.h"
#include "game/links/ScreenLinks.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveTypes.h"
#include "game/sdk/SdkTypes.h"
#include "game/startup/StartupLinks.h"
#include "game/ui/UiGameTypes.h"
#include "game/ui/screens/UiScreenTypes.h"
#include "game/world/WorldLinks.h"
#include "game/world/WorldTypes.h"

void GameSetup::Install() {
    RegisterFoundationTypes();
    RegisterUiGameTypes();
    RegisterUiScreenTypes();
    RegisterSdkTypes();
    RegisterCharacterTypes();
    RegisterCharacterGameTypes();
    RegisterWorldTypes();
    RegisterSaveTypes();
    RegisterFoundationLoadHooks();
    RegisterSdkLoadHooks();
    RegisterCharacterLoadHooks();
    RegisterWorldLoadHooks();
    SaveManager::InstallLoadHooks();
    // Lists the seven records' load hooks too.
    RecordLinks::Install();
    // Only stores callbacks that look their records up when called, so no save has to be loaded
    // yet.
    StartupLinks::Install();
    InstallCharacterLinks();
    InstallWorldLinks();
    ScreenLinks::Install();
}
