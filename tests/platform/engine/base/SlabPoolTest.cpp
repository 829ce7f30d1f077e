#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "engine/base/SlabPool.h"

namespace {

struct Block {
    unsigned char* p;
    std::size_t size;
    unsigned char mark;
};

void fill(Block& b) { std::memset(b.p, b.mark, b.size); }

bool intact(const Block& b) {
    return std::all_of(b.p, b.p + b.size, [&](unsigned char c) { return c == b.mark; });
}

// Many blocks of each size, over several slabs, freed in a scrambled order
// and made again: no two live blocks share a byte, and each is aligned for
// any object.
TEST(SlabPool, LiveBlocksNeverOverlapThroughFreeingAndReuse) {
    const std::size_t sizes[] = {1, 8, 16, 17, 100, 248, 1000, 1024, 1025, 4096};
    std::vector<Block> blocks;
    unsigned char mark = 1;
    for (std::size_t size : sizes) {
        const int count = size > 1024 ? 40 : 3000;  // 3000 of 1024 bytes: dozens of slabs
        for (int i = 0; i < count; ++i) {
            auto* p = static_cast<unsigned char*>(engine::slabpool::allocate(size));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
            blocks.push_back({p, size, mark});
            fill(blocks.back());
            mark = static_cast<unsigned char>(mark % 250 + 1);
        }
    }
    for (const Block& b : blocks) ASSERT_TRUE(intact(b)) << b.size;

    std::mt19937 order(7);
    std::shuffle(blocks.begin(), blocks.end(), order);
    const std::size_t half = blocks.size() / 2;
    for (std::size_t i = 0; i < half; ++i) engine::slabpool::deallocate(blocks[i].p, blocks[i].size);
    for (std::size_t i = 0; i < half; ++i) {
        blocks[i].p = static_cast<unsigned char*>(engine::slabpool::allocate(blocks[i].size));
        blocks[i].mark = static_cast<unsigned char>(blocks[i].mark ^ 0x80);
        fill(blocks[i]);
    }
    for (const Block& b : blocks) ASSERT_TRUE(intact(b)) << b.size;

    std::shuffle(blocks.begin(), blocks.end(), order);
    for (const Block& b : blocks) engine::slabpool::deallocate(b.p, b.size);
    // Emptied slabs went back; the pool still serves every size.
    for (std::size_t size : sizes) {
        void* p = engine::slabpool::allocate(size);
        ASSERT_NE(p, nullptr);
        std::memset(p, 0xab, size);
        engine::slabpool::deallocate(p, size);
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define SLAB_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SLAB_POOL_OFF 1
#endif
#endif

// A scene's worth of blocks freed in the order made and made again lies in
// rising addresses, slab after slab (at most one step back, from the slab
// its size kept), and takes no slab the first ones did not: emptied slabs
// are neither lost nor handed out backwards.
TEST(SlabPool, BlocksMadeTogetherLieInRisingAddressesAndComeBackInPlace) {
#ifdef SLAB_POOL_OFF
    GTEST_SKIP() << "the address sanitizer's build takes every block from the general heap";
#endif
    // A size no engine object has, over a few dozen slabs.
    constexpr std::size_t kSize = 936;
    constexpr int kCount = 4000;
    constexpr std::uintptr_t kSlab = 64 * 1024;
    const auto makeAll = [] {
        std::vector<std::uintptr_t> made;
        for (int i = 0; i < kCount; ++i) {
            made.push_back(reinterpret_cast<std::uintptr_t>(engine::slabpool::allocate(kSize)));
        }
        return made;
    };
    const auto freeAll = [](const std::vector<std::uintptr_t>& made) {
        for (std::uintptr_t p : made) engine::slabpool::deallocate(reinterpret_cast<void*>(p), kSize);
    };
    const auto stepsBack = [](const std::vector<std::uintptr_t>& made) {
        int steps = 0;
        for (std::size_t i = 1; i < made.size(); ++i) steps += made[i] < made[i - 1] ? 1 : 0;
        return steps;
    };
    // What came before (a slab this size kept, other sizes' slabs kept)
    // settles in one round.
    freeAll(makeAll());
    for (int round = 0; round < 3; ++round) {
        const std::vector<std::uintptr_t> first = makeAll();
        EXPECT_LE(stepsBack(first), 1) << round;
        std::vector<std::uintptr_t> slabs;
        for (std::uintptr_t p : first) slabs.push_back(p / kSlab);
        std::sort(slabs.begin(), slabs.end());
        freeAll(first);
        const std::vector<std::uintptr_t> again = makeAll();
        EXPECT_LE(stepsBack(again), 1) << round;
        int elsewhere = 0;
        for (std::uintptr_t p : again) elsewhere += std::binary_search(slabs.begin(), slabs.end(), p / kSlab) ? 0 : 1;
        EXPECT_EQ(elsewhere, 0) << round;
        freeAll(again);
    }
}

// A scene far larger than the empty slabs the pool keeps: once it is gone,
// what the pool holds from the heap is back within that bound, and making
// and dropping it again takes no more.
TEST(SlabPool, ALargeSceneGoneLeavesNoMoreThanTheKeptSlabs) {
#ifdef SLAB_POOL_OFF
    GTEST_SKIP() << "the address sanitizer's build takes every block from the general heap";
#endif
    const auto heapInUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<long long>(info.uordblks + info.hblkhd);
    };
    constexpr std::size_t kSize = 936;
    constexpr int kCount = 150000;  // over 140 MB
    // The kept slabs, each counted with what the heap mapped around it.
    constexpr long long kKept = 3 * (32 << 20);
    constexpr long long kSlack = 2 << 20;
    const auto makeAndDrop = [] {
        std::vector<void*> made(kCount);
        for (void*& p : made) p = engine::slabpool::allocate(kSize);
        for (void* p : made) engine::slabpool::deallocate(p, kSize);
    };
    const long long before = heapInUse();
    makeAndDrop();
    const long long after = heapInUse();
    EXPECT_LE(after - before, kKept + kSlack);
    for (int round = 0; round < 2; ++round) {
        makeAndDrop();
        EXPECT_LE(heapInUse(), after + kSlack) << round;
    }
}

// Threads making and freeing blocks at once, their last blocks freed on another:
// every block stays whole until it is freed.
TEST(SlabPool, BlocksMadeAndFreedOnSeveralThreadsAtOnceStayWhole) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::vector<std::vector<Block>> handed(kThreads);
    std::vector<int> broken(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &handed, &broken] {
            std::vector<Block> mine;
            for (int i = 0; i < kRounds; ++i) {
                const std::size_t size = 16 + static_cast<std::size_t>((i * 37 + t * 11) % 200);
                auto* p = static_cast<unsigned char*>(engine::slabpool::allocate(size));
                mine.push_back({p, size, static_cast<unsigned char>(t * 60 + i % 50 + 1)});
                fill(mine.back());
                if (i % 3 == 2) {
                    const Block b = mine[mine.size() - 2];
                    mine.erase(mine.end() - 2);
                    broken[t] += intact(b) ? 0 : 1;
                    engine::slabpool::deallocate(b.p, b.size);
                }
            }
            for (const Block& b : mine) broken[t] += intact(b) ? 0 : 1;
            handed[t] = std::move(mine);
        });
    }
    for (std::thread& thread : threads) thread.join();
    // Each thread's last blocks are freed on the main thread.
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(broken[t], 0) << t;
        for (const Block& b : handed[t]) {
            ASSERT_TRUE(intact(b));
            engine::slabpool::deallocate(b.p, b.size);
        }
    }
}

// Blocks made on the main thread and freed on others while the main thread
// goes on making and freeing: the slots come back to the main thread's
// slabs, and no block made meanwhile overlaps one still in use.
TEST(SlabPool, MainThreadBlocksFreedOnOtherThreadsComeBackWhole) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 3000;
    std::vector<std::vector<Block>> given(kThreads);
    unsigned char mark = 1;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kPerThread; ++i) {
            const std::size_t size = 16 + static_cast<std::size_t>((i * 53 + t * 7) % 300);
            auto* p = static_cast<unsigned char*>(engine::slabpool::allocate(size));
            given[t].push_back({p, size, mark});
            fill(given[t].back());
            mark = static_cast<unsigned char>(mark % 250 + 1);
        }
    }
    std::vector<int> broken(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &given, &broken] {
            for (const Block& b : given[t]) {
                broken[t] += intact(b) ? 0 : 1;
                engine::slabpool::deallocate(b.p, b.size);
            }
        });
    }
    std::vector<Block> mine;
    int mineBroken = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::size_t size = 16 + static_cast<std::size_t>((i * 29) % 300);
        auto* p = static_cast<unsigned char*>(engine::slabpool::allocate(size));
        mine.push_back({p, size, static_cast<unsigned char>(i % 200 + 1)});
        fill(mine.back());
        if (i % 2 == 1) {
            const Block b = mine[mine.size() - 2];
            mine.erase(mine.end() - 2);
            mineBroken += intact(b) ? 0 : 1;
            engine::slabpool::deallocate(b.p, b.size);
        }
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(broken[t], 0) << t;
    // Made after the others let go: the slots they gave back are reused.
    for (int i = 0; i < 2 * kThreads * kPerThread; ++i) {
        const std::size_t size = 16 + static_cast<std::size_t>((i * 53) % 300);
        auto* p = static_cast<unsigned char*>(engine::slabpool::allocate(size));
        mine.push_back({p, size, static_cast<unsigned char>(i % 200 + 1)});
        fill(mine.back());
    }
    for (const Block& b : mine) mineBroken += intact(b) ? 0 : 1;
    EXPECT_EQ(mineBroken, 0);
    for (const Block& b : mine) engine::slabpool::deallocate(b.p, b.size);
}

}  // namespace
