#pragma once
// The opening cut-scene, the hero's intro state and the scenery relays, by name.
void RegisterIntroTypes();
