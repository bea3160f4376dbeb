#pragma once
#include <string>
#include "engine/core/Object.h"

class UIBase;

// One side button: the template it came from, the button made, and the guid that lets the
// same template be added once per owner.
struct SideButtonData {
    std::string Path;
    engine::Ref<UIBase> UI;
    std::string Guid;
};
