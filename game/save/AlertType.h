#pragma once
// The modal alerts of the cloud layer. Each name is also its key in the "Alert" string table
// and the text of its analytics error event.
#include <string_view>

enum class AlertType : int {
    DATABASE_NETWORK_ERROR = 0,
    DATABASE_LINK_ERROR = 1,
    DATABASE_UNKNOWN_ERROR = 2,
    RESTART = 3,
};

constexpr std::string_view AlertTypeName(AlertType type) {
    switch (type) {
        case AlertType::DATABASE_NETWORK_ERROR: return "DATABASE_NETWORK_ERROR";
        case AlertType::DATABASE_LINK_ERROR: return "DATABASE_LINK_ERROR";
        case AlertType::DATABASE_UNKNOWN_ERROR: return "DATABASE_UNKNOWN_ERROR";
        case AlertType::RESTART: return "RESTART";
    }
    return {};
}
