#include <string>
#include <vector>

#include "engine/tasks/ScheduledCall.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Wait.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Writes what happened to it into a shared journal; deletes itself when handed back.
struct Call final : ScheduledCall {
    Call(std::vector<std::string>& j, std::string n) : journal(j), name(std::move(n)) {}
    void Fire() override {
        journal.push_back(name + " fired@" + std::to_string(World::Current().GetTime().frameCount));
        delete this;
    }
    void Drop() override {
        journal.push_back(name + " dropped");
        delete this;
    }
    std::vector<std::string>& journal;
    std::string name;
};

Task Waiter(std::vector<std::string>& journal, std::string name, int ms) {
    co_await Wait::DelayMs(ms);
    journal.push_back(name + " resumed@" + std::to_string(World::Current().GetTime().frameCount));
}

struct ScheduledCallTest : testing_support::WorldTest {
    std::vector<std::string> journal;
    TaskScheduler& Scheduler() { return world.GetSystem<TaskScheduler>(); }
};

}  // namespace

// A call is one of the parked waits: checked in the same pass, in the order it was made,
// never in the frame that made it, and counted as pending until handed back.
TEST_F(ScheduledCallTest, DueCallsFireAmongTheWaitsInTheirOrder) {
    Waiter(journal, "first", 0);
    Scheduler().Schedule(new Call(journal, "call"), 0, {});
    Waiter(journal, "last", 0);
    EXPECT_EQ(Scheduler().PendingWaits(), 3u);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first resumed@1", "call fired@1", "last resumed@1"}));
    EXPECT_EQ(Scheduler().PendingWaits(), 0u);
}

TEST_F(ScheduledCallTest, ScaledTimeDecidesWhenACallFires) {
    Scheduler().Schedule(new Call(journal, "call"), 50, {});
    Frames(2, 0.02f);
    EXPECT_TRUE(journal.empty());
    world.GetTime().timeScale = 0.f;
    Frames(5, 0.02f);
    EXPECT_TRUE(journal.empty());
    world.GetTime().timeScale = 1.f;
    Frames(1, 0.02f);
    EXPECT_EQ(journal, std::vector<std::string>{"call fired@8"});
}

// Each way a pending call can end, and how it is handed back.
TEST_F(ScheduledCallTest, AFiredTokenOrTheWorldGoingDropsTheCall) {
    CancellationSource src;
    Scheduler().Schedule(new Call(journal, "cancelled"), 1000, src.Token());
    Scheduler().Schedule(new Call(journal, "cancelled early"), 1000, CancellationToken::Cancelled());
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"cancelled early dropped"});
    src.Cancel();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"cancelled early dropped", "cancelled dropped"}));

    std::vector<std::string> left;
    {
        World other;
        other.GetSystem<TaskScheduler>().Schedule(new Call(left, "pending"), 100000, {});
        other.StepFrames(2);
    }
    EXPECT_EQ(left, std::vector<std::string>{"pending dropped"});
}

// A call made while another one fires starts with the next frame, like a wait begun by a
// resumed routine.
TEST_F(ScheduledCallTest, ACallMadeWhileFiringWaitsForTheNextFrame) {
    struct Chain final : ScheduledCall {
        std::vector<std::string>& journal;
        explicit Chain(std::vector<std::string>& j) : journal(j) {}
        void Fire() override {
            World::Current().GetSystem<TaskScheduler>().Schedule(new Call(journal, "next"), 0, {});
            journal.push_back("chain fired@" + std::to_string(World::Current().GetTime().frameCount));
            delete this;
        }
        void Drop() override { delete this; }
    };
    Scheduler().Schedule(new Chain(journal), 0, {});
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"chain fired@1"});
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"chain fired@1", "next fired@2"}));
}
