#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/Jobs.h"

namespace mm {
namespace {

// A group's wait covers every job posted through it, and busy() tells a job still held up from none.
TEST(Jobs, AGroupWaitsForEveryJobItPosted) {
    std::atomic<int> ran{0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    jobs::Group group;
    EXPECT_FALSE(group.busy());
    group.post([&, released] {
        released.wait();
        ++ran;
    });
    for (int i = 0; i < 50; ++i) group.post([&] { ++ran; });
    EXPECT_TRUE(group.busy());
    release.set_value();
    group.wait();
    EXPECT_EQ(ran, 51);
    EXPECT_FALSE(group.busy());
}

// Its destructor waits too: an owner's members are never reached into after it goes.
TEST(Jobs, AGroupGoneHasNoJobLeft) {
    std::vector<int> done(20, 0);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::optional<jobs::Group> group(std::in_place);
    for (int i = 0; i < 20; ++i)
        group->post([&, i, released] {
            released.wait();
            done[i] = 1;
        });
    release.set_value();
    group.reset();
    EXPECT_EQ(done, std::vector<int>(20, 1));
}

// Work the frame waits for goes ahead of what is queued for later: with every worker held up, a Soon job
// posted last runs before the Later ones posted first.
TEST(Jobs, SoonJobsGoAheadOfTheQueue) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    jobs::Group holders;
    std::atomic<int> started{0};
    // More holders than the pool could have workers: each worker takes one and waits; the rest queue.
    for (unsigned i = 0; i < jobs::cores() + 8; ++i)
        holders.post([&, released] {
            ++started;
            released.wait();
        });
    std::mutex m;
    std::vector<char> order;
    jobs::Group queued;
    for (int i = 0; i < 3; ++i)
        queued.post([&] {
            std::lock_guard lock(m);
            order.push_back('L');
        });
    queued.post(
        [&] {
            std::lock_guard lock(m);
            order.push_back('S');
        },
        jobs::When::Soon);
    release.set_value();
    holders.wait();
    queued.wait();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.front(), 'S');
}

}  // namespace
}  // namespace mm
