#pragma once
namespace engine {
// Registers the rendering types by name (components and assets) with the type registry, and
// lets the UI reach cameras (world-space canvases, pointer rays). Idempotent.
void RegisterRenderTypes();
}  // namespace engine
