#include "game/sdk/VideoAndUrl.h"

namespace Lumbrook {

std::string VideoAndUrl::bundleID() const {
    constexpr std::string_view marker = "?id=";
    const size_t at = androidUrl.find(marker);
    if (at == std::string::npos) return {};
    std::string id = androidUrl.substr(at + marker.size());
    // Store links often carry tracking parameters or an anchor after the id.
    id = id.substr(0, id.find_first_of("&#"));
    return id;
}

}  // namespace Lumbrook
