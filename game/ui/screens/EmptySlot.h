#pragma once
// Marks the "UI/Empty Slot" template: a place of the combined grid with nothing in it.
#include "engine/core/Component.h"

class EmptySlot : public engine::Behaviour {};
