#pragma once
// A plain program's frame, for the core benchmarks' baseline: objects it owns itself, one
// virtual Update each. The loop lives in its own file, as the engine's frame loop lives apart
// from the behaviours it calls, so the compiler cannot inline the override into it.
#include <memory>
#include <vector>

namespace bench_plain {

struct PlainBehaviour {
    virtual ~PlainBehaviour() = default;
    virtual void Update() = 0;
};

void UpdateAll(const std::vector<std::unique_ptr<PlainBehaviour>>& behaviours);

}  // namespace bench_plain
