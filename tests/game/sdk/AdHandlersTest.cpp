/*
 * Tests the handler list under change while it runs, from other threads and from a handler of its
 * own. Handlers are keyed by address, so plain chars serve as owners.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/sdk/AdHandlers.h"

using Lumbrook::AdHandlers;

TEST(AdHandlersTest, HandlersAddedAndRemovedOnOtherThreadsWhileOneRunsAreNeitherLostNorDoubled) {
    AdHandlers handlers;
    std::atomic<int> calls{0};
    const char keep = 0;
    handlers.Add(&keep, [&] { ++calls; });
    constexpr int kThreads = 4, kEach = 500;
    // One address for each handler: thread 2 at i = 10 uses ids[1010], so no two threads share a
    // key.
    std::vector<char> ids(kThreads * kEach);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) handlers.Add(&ids[t * kEach + i], [] {});
            for (int i = 0; i < kEach; ++i) handlers.Remove(&ids[t * kEach + i]);
        });
    int runs = 0;
    for (; runs < 200; ++runs) handlers.Invoke();
    for (auto& th : threads) th.join();
    EXPECT_EQ(handlers.Count(), 1u);
    EXPECT_EQ(calls.load(), runs);
}

TEST(AdHandlersTest, AHandlerThatChangesTheListChangesOnlyLaterRuns) {
    AdHandlers handlers;
    std::vector<std::string> got;
    const char a = 0, b = 0;
    handlers.Add(&a, [&] {
        got.push_back("a");
        handlers.Remove(&b);
        // Adding under a key already in use keeps both handlers, which is why InvokeOnce below
        // runs "a" and "a2". The "a2" added during that run is the one left.
        handlers.Add(&a, [&] { got.push_back("a2"); });
    });
    handlers.Add(&b, [&] { got.push_back("b"); });
    handlers.Invoke();
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
    // Run once and forgotten; one added while they ran stays for the next time.
    got.clear();
    handlers.InvokeOnce();
    EXPECT_EQ(got, (std::vector<std::string>{"a", "a2"}));
    EXPECT_EQ(handlers.Count(), 1u);
}
