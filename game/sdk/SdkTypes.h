#pragma once
// The SDK's asset and component types by name (idempotent), and its load hooks (once).
void RegisterSdkTypes();
void RegisterSdkLoadHooks();
