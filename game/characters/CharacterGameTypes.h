#pragma once
// The live characters' side of start-up: their component and state-hook types by name,
// their load hooks, and the records' and screens' calls into the hero.

// Registers the hero, NPC, beacon, joystick and relay components, their animation-event
// messages and the death-animation hook; also the content types (idempotent).
void RegisterCharacterGameTypes();
// The item manager, made after the first scene has loaded.
void RegisterCharacterLoadHooks();
// The records' hunger seam and the death pop-up's revive reach the current hero.
void InstallCharacterLinks();
