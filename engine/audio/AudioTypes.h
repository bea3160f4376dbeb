#pragma once
namespace engine {
// Registers the audio types by name (components and assets) with the type registry.
void RegisterAudioTypes();
}  // namespace engine
