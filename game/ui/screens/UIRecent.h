#pragma once
// The strip of the items gained lately, newest first, each with the inventory's total of it.
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBase.h"

class UIRecent : public UIBase {
public:
    struct RecentItem {
        engine::Ref<engine::SceneObject> Object;
        engine::Ref<engine::Text> Text;
        engine::Ref<engine::Image> Icon;
        engine::Tween tween;
        // What the slot shows since the last rebuild: a slot whose item and count stand
        // keeps its text and layout (most pick-ups change one line of the strip).
        int shownId = 0;
        int shownCount = 0;
        bool shown = false;

        template <class A>
        void Fields(A& a) {
            a("Object", Object)("Text", Text)("Icon", Icon);
        }
    };

    std::vector<RecentItem> recentItems;
    engine::Ref<engine::Image> panelImage;

    template <class A>
    void Fields(A& a) {
        UIBase::Fields(a);
        a("recentItems", recentItems)("panelImage", panelImage);
    }

    void Show() override;
    void Hide() override {}
    void Rebuild();
};
