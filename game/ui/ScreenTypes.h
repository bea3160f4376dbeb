#pragma once
// Registers the settings, survey, device-notice and map screens and the methods their
// buttons call. Part of RegisterUiGameTypes.
void RegisterScreenTypes();
