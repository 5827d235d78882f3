// The strong search's position store: every position stored is found again under its own index,
// through the table's growth and across the records' blocks, and positions that share a key, or
// its upper half, are told apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "strong/Store.h"

namespace
{
constexpr int BOXES = 3;

struct CStored
{
    CStrongNode node;
    uint16_t boxes[BOXES];
};

// Position i: keys come in fours that share their upper half, and in each four two share the
// whole key, so that one differs from the other only in its boxes or in the man.
CStored Position(uint32_t i)
{
    const uint64_t upper = StrongKey(i / 4) & ~uint64_t(0xFFFFFFFF);
    const uint64_t key = upper | (i % 4 < 2 ? 7 : i % 4);
    CStored stored{{key, i / 2, static_cast<uint16_t>(i % 4 == 1 ? 9 : 8), 1, 2, 3, 0},
                   {static_cast<uint16_t>(i % 7), static_cast<uint16_t>(10 + i % 3),
                    static_cast<uint16_t>(20 + i / 4 % 1000)}};
    return stored;
}
} // namespace

TEST(StrongStore, FindsEachPositionAgainThroughGrowthAndBlocks)
{
    CStrongStore store(BOXES);
    constexpr uint32_t COUNT = 100000; // several table doublings and several blocks
    for (uint32_t i = 0; i < COUNT; ++i)
    {
        const CStored stored = Position(i);
        ASSERT_EQ(store.Find(stored.node.m_nKey, stored.boxes, stored.node.m_nMan), -1) << i;
        ASSERT_EQ(store.Add(stored.node, stored.boxes), i);
    }
    ASSERT_EQ(store.Size(), COUNT);
    for (uint32_t i = 0; i < COUNT; ++i)
    {
        const CStored stored = Position(i);
        ASSERT_EQ(store.Find(stored.node.m_nKey, stored.boxes, stored.node.m_nMan), int64_t(i)) << i;
        EXPECT_EQ(store.Node(i).m_nKey, stored.node.m_nKey);
        EXPECT_EQ(store.Node(i).m_nParent, stored.node.m_nParent);
        EXPECT_EQ(store.Node(i).m_nMan, stored.node.m_nMan);
        EXPECT_TRUE(std::equal(stored.boxes, stored.boxes + BOXES, store.Boxes(i))) << i;
        // The same key with another man, or other boxes, is not stored.
        uint16_t others[BOXES] = {stored.boxes[0], stored.boxes[1], 2000};
        EXPECT_EQ(store.Find(stored.node.m_nKey, stored.boxes, 500), -1) << i;
        EXPECT_EQ(store.Find(stored.node.m_nKey, others, stored.node.m_nMan), -1) << i;
    }
}
