#include "game/save/SaveTypes.h"

#include "engine/reflect/Registration.h"
#include "game/foundation/FoundationTypes.h"
#include "game/save/AlertManager.h"
#include "game/save/LoadingCanvas.h"
#include "game/ui/UiGameTypes.h"

void RegisterSaveTypes() {
    RegisterUiGameTypes();
    engine::RegisterComponent<AlertManager>("AlertManager");
    engine::RegisterComponent<LoadingCanvas>("LoadingCanvas");
}
