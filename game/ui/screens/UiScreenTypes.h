#pragma once
// The HUD's and the inventory screens' component types and the messages content binds to
// their buttons; also fills the hero's status-bar hooks with the gauges. Idempotent.
void RegisterUiScreenTypes();
