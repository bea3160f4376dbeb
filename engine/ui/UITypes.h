#pragma once
namespace engine {
// Registers the UI's component types by name and installs the input script's locator of
// objects on the screen. Call once at start-up.
void RegisterUiTypes();
}  // namespace engine
