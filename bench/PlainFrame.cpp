#include "PlainFrame.h"

namespace bench_plain {

// On a cache line of its own: where the linker happens to put so short a loop changes its
// speed by half on some processors, and the baseline must not move with unrelated code.
[[gnu::aligned(64)]] void UpdateAll(const std::vector<std::unique_ptr<PlainBehaviour>>& behaviours) {
    for (const auto& b : behaviours) b->Update();
}

}  // namespace bench_plain
