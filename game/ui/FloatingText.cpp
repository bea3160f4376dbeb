/*
 * Keeps a label over a world point by projecting that point to the screen again in every Update.
 * The text setters all go through Fill, which sets icon and label and then asks for a layout.
 * Relayout compares the pieces with a snapshot of the last layout and rebuilds only when something
 * differs. The snapshot is taken right after a rebuild, so it holds the finished positions and
 * sizes.
 */
#include "game/ui/FloatingText.h"

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutGroup.h"
#include "game/foundation/CameraManager.h"

using namespace engine;

// The camera manager's camera comes first, the engine's main camera second. Depth is dropped, as
// the result is a place on the canvas.
Vector3 FloatingText::ScreenPosition(const Vector3& worldPoint) {
    Camera* cam = nullptr;
    if (CameraManager* cm = CameraManager::Instance()) cam = cm->GetMainCamera();
    if (!cam) cam = Camera::Main();
    Vector2 p = RectTransformUtility::WorldToScreenPoint(cam, worldPoint);
    return {p.x, p.y, 0.f};
}

void FloatingText::Follow() { GetTransform()->SetPosition(ScreenPosition(point)); }

void FloatingText::InitText(const Vector3& worldPoint) {
    point = worldPoint;
    Follow();
    if (Image* i = icon.Get()) i->GetSceneObject()->SetActive(false);
}

void FloatingText::SetIconShown(bool shown) {
    if (Image* i = icon.Get()) i->GetSceneObject()->SetActive(shown);
}

void FloatingText::Update() { Follow(); }

void FloatingText::Fill(const Color& color, bool showIcon, const Sprite* sprite, std::string value) {
    if (Image* i = icon.Get()) {
        i->GetSceneObject()->SetActive(showIcon);
        // A hidden icon keeps its old sprite, so callers without an icon can pass null.
        if (showIcon) i->SetSprite(sprite);
    }
    if (Text* t = outerText.Get()) {
        t->SetText(std::move(value));
        t->SetColor(color);
    }
    Relayout();
}

void FloatingText::Relayout() {
    RectTransform* r = rectTransform.Get();
    if (!r) return;
    if (StillLaidOut(r)) return;
    // Icon and label side by side at once, not at the end of the frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    RememberLayout(r);
}

namespace {
// The rectangle of a piece, or none for a plain child.
RectTransform* RectOf(const Transform* t) { return t->GetSceneObject()->GetComponent<RectTransform>(); }
}  // namespace

// Exact float comparison is enough here: the stored numbers were read from the same objects, so
// untouched pieces compare equal, and a false mismatch costs only one more rebuild.
bool FloatingText::StillLaidOut(RectTransform* root) const {
    const Text* t = outerText.Get();
    if (!laidOut.valid || !t || !root->GetSceneObject()->ActiveInHierarchy()) return false;
    // The label counts for the layout only by its preferred size: "-1" after "-2" lays out alike.
    if (t->PreferredWidth() != laidOut.textWidth || t->PreferredHeight() != laidOut.textHeight ||
        t->GetEnabled() != laidOut.textEnabled || root->GetSizeDelta() != laidOut.size)
        return false;
    const auto& kids = root->GetTransform()->Children();
    if (kids.size() != laidOut.pieces.size()) return false;
    for (size_t i = 0; i < kids.size(); ++i) {
        const Piece& p = laidOut.pieces[i];
        const Transform* k = kids[i];
        // The stored pointer is only compared, not followed, so a child destroyed since does no
        // harm. Comparing by index also catches children that changed places.
        if (k != p.transform || k->GetSceneObject()->ActiveSelf() != p.active || k->GetLocalPosition() != p.localPosition)
            return false;
        const RectTransform* kr = RectOf(k);
        // A plain child counts as size zero, just as RememberLayout stores it; the two must agree
        // or the layout would be rebuilt each time.
        if ((kr ? kr->GetSizeDelta() : Vector2(0.f)) != p.sizeDelta) return false;
    }
    return true;
}

// Must read the same properties that StillLaidOut compares. A property added to one belongs in the
// other too, or a change to it would go unnoticed.
void FloatingText::RememberLayout(RectTransform* root) {
    const Text* t = outerText.Get();
    laidOut.valid = t && root->GetSceneObject()->ActiveInHierarchy();  // an idle layout pass changes nothing
    if (!laidOut.valid) return;
    laidOut.textWidth = t->PreferredWidth();
    laidOut.textHeight = t->PreferredHeight();
    laidOut.textEnabled = t->GetEnabled();
    laidOut.size = root->GetSizeDelta();
    // Clearing keeps the vector's capacity, so later snapshots with no more pieces need no new
    // memory.
    laidOut.pieces.clear();
    for (const Transform* k : root->GetTransform()->Children()) {
        const RectTransform* kr = RectOf(k);
        laidOut.pieces.push_back({k, k->GetSceneObject()->ActiveSelf(), k->GetLocalPosition(),
                                  kr ? kr->GetSizeDelta() : Vector2(0.f)});
    }
}

// The sign comes from the flag and not from the value, which is expected as a plain amount: 5
// becomes "+ 5" or "-5".
void FloatingText::SetDamageText(const Color& color, int value, bool postive) {
    const std::string number = text::IntText(value);
    // The heal's plus stands apart from its number; the minus does not.
    Fill(color, true, (postive ? sprDamagePostive : sprDamageNegative).Get(), postive ? "+ " + number : "-" + number);
}

void FloatingText::SetPickupText(const Color& color, const Sprite* itemIcon, int count) {
    Fill(color, true, itemIcon, "x " + text::IntText(count));
}

void FloatingText::SetEquipmentText(const Color& color, const Sprite* equipmentIcon, const std::string& localName) {
    Fill(color, true, equipmentIcon, localName);
}

void FloatingText::SetPlainText(const Color& color, int size, const std::string& value) {
    // Set before Fill, because the font size changes the label's preferred size, which the layout
    // check there reads.
    if (Text* t = outerText.Get()) t->fontSize = size;
    Fill(color, false, nullptr, value);
}
