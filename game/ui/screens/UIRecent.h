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

private:
    // What the strip's last layout was made from and what it left: a pick-up that changes
    // a count and nothing the row's layout reads keeps the row as it stands.
    struct Piece {
        const engine::Transform* transform;
        bool active;
        engine::Vector3 localPosition;
        engine::Vector2 sizeDelta;
        float sizes[6];  // min, preferred, flexible of x then y
    };
    struct LaidOut {
        bool valid = false;
        engine::Vector2 size{0.f};
        engine::Vector2 rectSize{0.f};
        std::vector<Piece> pieces;
    };
    static Piece PieceOf(const engine::Transform* t);
    bool StillLaidOut(engine::RectTransform* root) const;
    void RememberLayout(engine::RectTransform* root);
    LaidOut laidOut;
};
