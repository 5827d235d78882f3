// The node store: records that keep their data across blocks, the position hash through its
// growth, and the buckets' order.

#include <gtest/gtest.h>

#include <vector>

#include "Cells.h"
#include "exact/NodeStore.h"

namespace
{
// Files n nodes whose box cells, key and g say their number; box cells wrap at cellCount.
std::vector<NodeIndex> FileNodes(CNodeStore& store, int n, int cellCount = 65536)
{
    std::vector<NodeIndex> nodes;
    for (int k = 0; k < n; ++k)
    {
        const NodeIndex i = store.Spare();
        store[i] = CNode{};
        store[i].m_nBoxKey = uint32_t(k * 7919);
        store[i].m_g = uint16_t(k);
        const uint16_t boxes[3] = {uint16_t(k % cellCount), 0, uint16_t((k + 1) % cellCount)};
        store.SetBoxes(i, boxes);
        store.Assign(i)[2] = int8_t(k % 3);
        store.Commit();
        nodes.push_back(i);
    }
    return nodes;
}
} // namespace

TEST(NodeStore, RecordsKeepTheirFieldsAndArraysAcrossBlocks)
{
    // A board of 256 cells keeps a box in one byte, one cell more needs two.
    for (int cellCount : {256, 257, 40000})
        for (bool bFamilies : {false, true})
        {
            CNodeStore store(3, bFamilies, cellCount);
            EXPECT_EQ(store.RecordBytes() % alignof(CNode), 0u);
            EXPECT_EQ(store.RecordBytes(), sizeof(CNode) + (bFamilies ? sizeof(CNodeFamily) : 0) +
                                               (cellCount <= 256 ? 8u : 12u));
            const std::vector<NodeIndex> nodes = FileNodes(store, 40000, cellCount); // over two blocks
            ASSERT_EQ(store.Stored(), 40000u);
            for (int k = 0; k < 40000; k += 997)
            {
                const NodeIndex i = nodes[k];
                EXPECT_NE(i, NO_NODE);
                EXPECT_EQ(store[i].m_g, k);
                uint16_t boxes[3];
                store.GetBoxes(i, boxes);
                EXPECT_EQ(boxes[0], k % cellCount);
                EXPECT_EQ(boxes[2], (k + 1) % cellCount);
                EXPECT_EQ(store.Assign(i)[2], k % 3);
            }
            EXPECT_GE(store.Bytes(), 40000 * store.RecordBytes());
        }
}

TEST(NodeStore, TheSpareIsReusedUntilCommitted)
{
    CNodeStore store(2, false, 100);
    const NodeIndex spare = store.Spare();
    EXPECT_EQ(store.Spare(), spare);
    store.Commit();
    EXPECT_NE(store.Spare(), spare);
}

TEST(NodeStore, HashFindsEveryFiledNodeAfterGrowing)
{
    CNodeStore store(3, false, 65536);
    CPositionHash hash(store, 1);
    std::vector<NodeIndex> nodes;
    for (int k = 0; k < 5000; ++k)
    {
        nodes.push_back(FileNodes(store, 1)[0]);
        hash.Insert(nodes.back());
    }
    EXPECT_GE(hash.Bytes(), 5000 / 2 * sizeof(NodeIndex)) << "the heads grew with the nodes";
    for (NodeIndex i : nodes)
    {
        NodeIndex p = hash.First(store[i].m_nBoxKey);
        while (p != NO_NODE && p != i)
            p = store[p].m_nNextInHash;
        EXPECT_EQ(p, i);
    }
}

TEST(NodeStore, BucketsAreStacksThatLetANodeLeaveFromAnywhere)
{
    CNodeStore store(3, false, 100);
    CBuckets buckets(store);
    const std::vector<NodeIndex> n = FileNodes(store, 4);
    for (NodeIndex i : n)
        buckets.Push(7, i);
    buckets.Remove(7, n[2]); // from the middle
    buckets.Remove(7, n[3]); // the head
    buckets.Push(7, n[3]);
    std::vector<NodeIndex> order;
    for (NodeIndex i = buckets.Head(7); i != NO_NODE; i = store[i].m_nNextInBucket)
        order.push_back(i);
    EXPECT_EQ(order, (std::vector<NodeIndex>{n[3], n[1], n[0]}));
    EXPECT_EQ(buckets.Head(6), NO_NODE);
    buckets.Remove(7, n[0]); // the tail
    EXPECT_EQ(store[n[1]].m_nNextInBucket, NO_NODE);
}
