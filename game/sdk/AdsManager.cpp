#include "game/sdk/AdsManager.h"

#include "engine/reflect/EnumNames.h"
#include "game/sdk/OstranaLogger.h"
#include "services/ads/MediationSdk.h"

namespace Lumbrook {

void AdsManager::PrepareManager() {
    calls.push_back("PrepareManager");
    OstranaLogger::Info("Preparing Ads Manager");
    _isPrepared = true;
    if (_isInitializeRequested) InitializeAdTypes();
}

void AdsManager::Initialize(AdType activeAdTypes) {
    calls.push_back("Initialize " + engine::EnumToString(activeAdTypes));
    if (_isInitializeRequested) {
        OstranaLogger::Warn("AdsManager is already initializing or initialized!");
        return;
    }
    _isInitializeRequested = true;
    _activeAdTypes = activeAdTypes;
    if (!services::IMediationSdk::Current().IsInitialized()) {
        OstranaLogger::Info("AdsManager will be initialized after the mediation SDK is initialized.");
        return;
    }
    OstranaLogger::Info("Initializing AdsManager..");
    InitializeAdTypes();
}

bool AdsManager::IsAdTypeActive(AdType adType) { return (_activeAdTypes & adType) == adType; }

void AdsManager::InitializeAdTypes() {
    // The ad objects come with the ad start sequence; until then the request is what is kept.
    calls.push_back("InitializeAdTypes");
}

void AdsManager::ResetState() {
    _isInitializeRequested = false;
    _isPrepared = false;
    _activeAdTypes = AdType::All;
    calls.clear();
}

}  // namespace Lumbrook
