/*
 * Boxes one integer and passes it to two static setters of a native class. The class and setter
 * names come from the ads settings, so they can change without touching this code. An exception
 * from the lookup or from a setter ends as a log line here.
 */
#include "game/sdk/SkipOffsetWorkaround.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/sdk/OstranaSettings.h"
#include "services/nativebridge/NativeBridge.h"

namespace Lumbrook {

void SkipOffsetWorkaround::SetOffset() {
    const SkipOffsetBridge& names = OstranaSettings::AdSettings().skipOffsetBridge;
    services::INativeBridge& bridge = services::INativeBridge::Current();
    try {
        // Each handle is released on the way out, thrown or not.
        services::NativeRef nativeClass(bridge, bridge.FindClass(names.nativeClass));
        services::NativeRef offset(bridge, bridge.NewInteger(INTERSTITIAL_SKIP_OFFSET));
        bridge.CallStatic(nativeClass.Get(), names.htmlInterstitialSetter, offset.Get());
        // The setters run one after the other, so when the first throws, this one is skipped as
        // well.
        bridge.CallStatic(nativeClass.Get(), names.videoInterstitialSetter, offset.Get());
        engine::Log::Info("[FIX] Header-bidding interstitial skip offset set to {} s", INTERSTITIAL_SKIP_OFFSET);
    } catch (const std::exception& e) {
        engine::Log::Info("[FIX] Setting the header-bidding skip offset failed: {}", e.what());
    } catch (...) {
        engine::Log::Info("[FIX] Setting the header-bidding skip offset failed: unknown exception");
    }
}

}  // namespace Lumbrook
