#pragma once
// What a headless run shows, as JSON: every object of the active scene (and of the
// objects kept across scene loads) in hierarchy order, with its path, its own active flag
// and whether it is active in the hierarchy; for UI objects their texts, fill amounts,
// slider values, interactable flags and screen rectangles; for world objects their position.
//
//   {"scene": "Game", "frame": 600, "time": 10.0,
//    "objects": [{"path": "Canvas/UI Root/Inventory", "activeSelf": true,
//                 "activeInHierarchy": true, "components": ["RectTransform", "UIElement"],
//                 "rect": [x, y, width, height], "text": "...", ...}],
//    "persistent": [...]}
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class World;
class SceneObject;
}

nlohmann::ordered_json SceneToJson(engine::World& world);
// One object's entry (its path from its root).
nlohmann::ordered_json SceneObjectToJson(const engine::SceneObject& object);
// Writes SceneToJson to `path`; false (and one error) when the file cannot be written.
bool DumpScene(engine::World& world, const std::string& path);
