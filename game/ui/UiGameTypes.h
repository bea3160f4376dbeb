#pragma once
// Registers the screen framework's and the floating feedback's component types by name
// (with the foundation's and the engine's), and the methods content binds to buttons.
// Idempotent.
void RegisterUiGameTypes();
