/*
 * Puts the save layer's alert and loading screen into the engine's type registry after the UI and
 * SDK types, and binds the message name "ButtonToStore" to the loading screen's method.
 */
#include "game/save/SaveTypes.h"

#include "engine/reflect/Registration.h"
#include "game/foundation/FoundationTypes.h"
#include "game/save/AlertManager.h"
#include "game/save/LoadingCanvas.h"
#include "game/sdk/SdkTypes.h"
#include "game/ui/UiGameTypes.h"
#include "engine/core/TypeRegistry.h"

void RegisterSaveTypes() {
    RegisterUiGameTypes();
    RegisterSdkTypes();
    engine::RegisterComponent<AlertManager>("AlertManager");
    engine::RegisterComponent<LoadingCanvas>("LoadingCanvas");
    engine::TypeRegistry::Get().Message<LoadingCanvas>("ButtonToStore", &LoadingCanvas::ButtonToStore);
}
