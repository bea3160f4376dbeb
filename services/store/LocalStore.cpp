#include <memory>

#include "engine/platform/Application.h"
#include "services/store/ILocalStore.h"
#include "services/store/SqliteLocalStore.h"

namespace services {

namespace {

struct Slot {
    std::shared_ptr<ILocalStore> chosen;
    std::unique_ptr<SqliteLocalStore> embedded;
};

Slot& State() {
    static Slot slot;
    return slot;
}

}  // namespace

ILocalStore& LocalStore() {
    Slot& s = State();
    if (s.chosen) return *s.chosen;
    // Follows the data folder, which the runner may set after something first asked.
    std::filesystem::path file = engine::Application::GetDataFolder() / "store.sqlite";
    if (!s.embedded || s.embedded->File() != file) s.embedded = std::make_unique<SqliteLocalStore>(file);
    return *s.embedded;
}

void UseLocalStore(std::shared_ptr<ILocalStore> store) { State().chosen = std::move(store); }

}  // namespace services
