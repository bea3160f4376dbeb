#pragma once
// Connects the settings, survey and map screens (ScreenHooks) to the option and account
// records, the cloud manager, the hero and the platform, at start-up. Kept apart so that the
// screens need none of those headers.
struct ScreenLinks {
    static void Install();
};
