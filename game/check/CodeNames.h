#pragma once
// The content names the game's code uses by text: what the content check holds the content
// to. Code that starts naming another sound, pool template, camera or animator parameter
// adds it here.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"

struct ContentFile;

namespace code_names {

// What code asks of the controller behind one animator field of one component type.
struct AnimatorNeed {
    std::string component;
    std::string animatorField;
    std::vector<std::pair<std::string, engine::AnimatorParameterType>> parameters;
    std::vector<std::string> events;  // event functions code waits for
    std::vector<std::string> hooks;   // state hook types code relies on
    bool equipmentSwings = false;     // the swing triggers the equipment assets name
};

struct CustomCamera {
    std::string name;  // a child of the camera manager's customCameraRoot
    std::string user;  // for the line
    std::function<bool(const ContentFile& scene)> neededIn;
};

const std::vector<AnimatorNeed>& AnimatorNeeds();
// Aliases code plays through the sound manager.
const std::vector<std::string>& SoundAliases();
// Template paths (or pool aliases) code asks the object pool for.
const std::vector<std::string>& PoolPaths();
// Assets and templates code loads by path.
const std::vector<std::string>& ResourcePaths();
const std::vector<CustomCamera>& CustomCameras();
// (table, key) pairs code looks up in the string tables.
const std::vector<std::pair<std::string, std::string>>& StringKeys();

}  // namespace code_names
