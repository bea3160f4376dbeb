#pragma once
// Registers the foundation's component and asset types by name, and its load hooks.
// Every engine layer's types by name (idempotent).
void RegisterEngineTypes();
void RegisterFoundationTypes();
void RegisterFoundationLoadHooks();
