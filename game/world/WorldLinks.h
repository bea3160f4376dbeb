#pragma once
// Joins the world objects to the hero, his movement, the creatures' beacons and the screen
// fade (WorldSeams), the hero placement to the scene portals (WorldPortalLookup), and the
// pool's clean-up to the raft (the hero is set down before the pool takes the raft back).
// Call once at start-up, after the types are registered.
void InstallWorldLinks();
