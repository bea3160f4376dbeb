/*
 * Holds the process-wide mediation SDK, names error codes for the logs, and records the poster and
 * thread that ad callbacks are measured against. The header's Raise reads both: it runs handlers
 * in place on the recorded thread and posts them from any other.
 */
#include "services/ads/MediationSdk.h"

namespace services {

std::string_view ErrorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::AdLoadFailed: return "AdLoadFailed";
        case ErrorCode::AdDisplayFailed: return "AdDisplayFailed";
        case ErrorCode::NetworkError: return "NetworkError";
        case ErrorCode::NetworkTimeout: return "NetworkTimeout";
        case ErrorCode::NoNetwork: return "NoNetwork";
        case ErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case ErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
        case ErrorCode::Unspecified: break;
    }
    return "Unspecified";
}

void IMediationSdk::DeliverAdCallbacksThrough(Poster post) {
    std::lock_guard<std::mutex> lock(posterMutex);
    poster = std::move(post);
    // The calling thread itself becomes the main one, so a call from a worker would make Raise run
    // handlers in place on that worker.
    mainThread = std::this_thread::get_id();
}

namespace {
// Never destroyed: ad objects held in statics unhook from it in their own destructors at exit,
// whatever order the statics go in.
std::shared_ptr<IMediationSdk>& Slot() {
    static auto* sdk = new std::shared_ptr<IMediationSdk>();
    return *sdk;
}
}  // namespace

IMediationSdk& IMediationSdk::Current() {
    // After SetCurrent(nullptr) the slot is empty again, and the next call here builds a new
    // default.
    if (!Slot()) Slot() = std::make_shared<EmbeddedMediationSdk>();
    return *Slot();
}
void IMediationSdk::SetCurrent(std::shared_ptr<IMediationSdk> sdk) { Slot() = std::move(sdk); }

}  // namespace services
