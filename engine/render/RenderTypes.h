#pragma once
namespace engine {
// Registers the rendering types by name (components and assets) with the type registry.
void RegisterRenderTypes();
}  // namespace engine
