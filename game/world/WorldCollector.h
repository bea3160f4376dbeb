#pragma once
// A build site: a pad with a panel of rows, one per recipe line. While the hero stands on the
// pad, one portion of one line moves from the inventory onto the site every 0.1 s; when every
// line is met the site hides itself and fires onComplete. The owner (a bridge, a teleport, an
// island, the skin merchant) arms it with Init(recipe) at scene start when the thing is not
// built yet and decides from its own world record whether it is. The deposits so far are kept
// on the device per collectGuid.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/content/Template.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/characters/Item.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/TaskUtil.h"

class WorldCollector : public engine::Behaviour {
public:
    struct ProgressUI {
        engine::Ref<engine::SceneObject> Object;
        engine::Ref<engine::Image> Icon;
        engine::Ref<engine::Text> Text;

        template <class A>
        void Fields(A& a) {
            a("Object", Object)("Icon", Icon)("Text", Text);
        }
    };

    static constexpr float TICK_INTERVAL = 0.1f;
    static constexpr float COMPLETE_DELAY = 1.f;
    static constexpr float ROW_GAP = 190.f;
    static constexpr int MAX_MODELS = 3;

    std::string collectGuid;
    engine::Ref<engine::Canvas> uiCanvas;
    engine::Ref<engine::RectTransform> panelObject;
    engine::Ref<engine::SceneObject> groundObject;
    std::vector<ProgressUI> progressUI;
    engine::Event<> onComplete;
    // The shared look ("World/Collector"): when the content gives no pad and no rows, they are
    // made from it: "Ground", "Canvas", "Panel" and rows "Row 0", "Row 1" ... each with an
    // "Icon" image and a "Count" text.
    engine::Ref<engine::Template> body;

    template <class A>
    void Fields(A& a) {
        a("collectGuid", collectGuid)("uiCanvas", uiCanvas)("panelObject", panelObject)("groundObject", groundObject)(
            "progressUI", progressUI)("onComplete", onComplete)("body", body);
    }

    // Once per collector, at scene start, by the owner. Each line's deposit comes back from
    // the device's record, matched by line: the k-th line of an item takes the k-th saved
    // entry of that item.
    void Init(const std::vector<ItemStack>& recipe);
    // The rows for a recipe with nothing deposited.
    void CanvasPreview(const std::vector<ItemStack>& recipes);
    const std::string& GetGuid() const { return collectGuid; }

    // Run-time state, read by the owners' tests and the scene dump.
    bool IsInit() const { return isInit; }
    bool IsComplete() const { return isComplete; }
    bool IsTicking() const { return collectTask && !collectTask->IsKill(); }
    const std::vector<ItemStack>& GetItemStacks() const { return itemStacks; }
    // The lines the site asks for, as armed (the deposits so far are GetItemStacks).
    const std::vector<ItemStack>& GetRecipe() const { return collectRecipe; }

    // One deposit tick: the first line the hero can pay into takes one portion. Public for the
    // benchmark; the pad's tick calls it.
    void CollectTick();

    // Editor tools.
    void NewGuid();
    void ForceComplete();

    // Public so the engine sees at compile time that this behaviour takes trigger contacts.
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

protected:
    void Awake() override;

private:
    void EnsureBody();
    void ShowRows(const std::vector<ItemStack>& lines, const std::vector<int>& counts);
    void PanelLayout(int rows);
    void Deposit(size_t line, int amount);
    void UpdateUI();
    void Complete();
    void ScalePad(float factor);

    std::vector<ItemStack> itemStacks;
    std::vector<ItemStack> collectRecipe;
    std::vector<int> prevStack;
    std::vector<engine::Tween> uiTween;
    std::shared_ptr<TaskUtil::WhileTaskMethod> collectTask;
    engine::Tween groundTween;
    engine::Vector3 groundDefaultScale{1.f};
    bool isComplete = false;
    bool isInit = false;
    // Editor-only estimates.
    std::string expectedTime;
    bool expectedReserve = false;
    std::vector<ItemStack> expectedRecipes;
};
