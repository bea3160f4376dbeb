#pragma once
namespace engine {
// Registers the animation types by name (the animator, the aim constraint, the controller asset).
void RegisterAnimTypes();
}  // namespace engine
