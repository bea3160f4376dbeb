#pragma once
// The save layer's scene types (the alert and the loading screen).
void RegisterSaveTypes();
