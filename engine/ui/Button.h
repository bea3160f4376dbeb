#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Editor bindings and listeners added by code; RemoveAllListeners keeps the bindings.
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks when active, enabled and interactable; true when it did.
    bool Press();

    template <class Archive>
    void Fields(Archive& a) {
        Selectable::Fields(a);
        a("onClick", onClick);
    }
};

}  // namespace engine
