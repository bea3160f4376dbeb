#pragma once
// One cell of an item picker: the index-th stack of the inventory, allowed stacks first; a
// cover over a stack that may not be picked.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/records/ItemData.h"

class UIOtherInventoryItem : public engine::Behaviour {
public:
    // Hands back the ids that may be picked.
    using FilterFunction = std::function<void(std::vector<int>& allowedIds)>;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itemCount;
    engine::Ref<engine::SceneObject> lockImage;
    engine::Ref<engine::Button> lockButton;
    engine::Ref<engine::SceneObject> filterScreen;
    int index = 0;
    std::function<void(int)> onClick;
    FilterFunction filterFunc;
    std::function<void()> onComplete;

    template <class A>
    void Fields(A& a) {
        a("button", button)("itemIcon", itemIcon)("itemCount", itemCount)("lockImage", lockImage)(
            "lockButton", lockButton)("filterScreen", filterScreen);
    }

    void Init(int index, std::function<void(int)> onClick, FilterFunction filterFunc,
              std::function<void()> onComplete = nullptr);
    void UpdateUI();
    void InitLock();
    void FilterEnable();

private:
    // The inventory's entries, allowed ones first, list order kept within each group.
    std::vector<ItemData> Ordered(std::vector<int>& allowed) const;
    bool listening = false;
};
