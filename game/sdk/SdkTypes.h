#pragma once
// The SDK's asset and component types by name (idempotent), and its load hooks (once).
void RegisterSdkTypes();
void RegisterSdkLoadHooks();
// Gives the ads facade its audio logo ad and in-game ads makers.
void RegisterAdExtensions();
