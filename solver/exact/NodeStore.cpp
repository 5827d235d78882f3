#include "exact/NodeStore.h"

#include <algorithm>
#include <cstring>

#include "Cells.h"

namespace
{
constexpr size_t RoundUp(size_t bytes, size_t to)
{
    return (bytes + to - 1) / to * to;
}
} // namespace

CNodeStore::CNodeStore(int boxes, bool bFamilies, int cellCount)
    : m_nBoxes(boxes), m_bByteCells(cellCount <= 256)
{
    m_nBoxesAt = sizeof(CNode) + (bFamilies ? sizeof(CNodeFamily) : 0);
    m_nAssignAt = m_nBoxesAt + size_t(boxes) * (m_bByteCells ? 1 : sizeof(uint16_t));
    m_nRecordBytes = RoundUp(m_nAssignAt + size_t(boxes), alignof(CNode));
}

void CNodeStore::GetBoxes(NodeIndex i, uint16_t* boxes) const
{
    const uint8_t* at = Record(i) + m_nBoxesAt;
    if (m_bByteCells)
        std::copy(at, at + m_nBoxes, boxes);
    else
        std::memcpy(boxes, at, m_nBoxes * sizeof(uint16_t));
}

void CNodeStore::SetBoxes(NodeIndex i, const uint16_t* boxes)
{
    uint8_t* at = Record(i) + m_nBoxesAt;
    if (m_bByteCells)
        std::copy(boxes, boxes + m_nBoxes, at);
    else
        std::memcpy(at, boxes, m_nBoxes * sizeof(uint16_t));
}

NodeIndex CNodeStore::Spare()
{
    const uint64_t at = m_nStored;
    // Left uninitialised: a record is written whole before it is read, and the pages of a
    // block take memory only as records reach them.
    if ((at >> BLOCK_SHIFT) == m_blocks.size())
        m_blocks.push_back(std::unique_ptr<uint8_t[]>(new uint8_t[BLOCK_RECORDS * m_nRecordBytes]));
    return NodeIndex(at + 1);
}

CPositionHash::CPositionHash(CNodeStore& store, size_t heads) : m_store(store), m_heads(heads, NO_NODE)
{
}

// Two nodes per head on average at most: the chains stay short, and the heads cost a few
// bytes per node.
void CPositionHash::Insert(NodeIndex node)
{
    if (m_store.Stored() > 2 * m_heads.size())
    {
        std::vector<NodeIndex> heads(2 * m_heads.size() + 1, NO_NODE);
        for (NodeIndex first : m_heads)
            for (NodeIndex i = first; i != NO_NODE;)
            {
                CNode& moved = m_store[i];
                const NodeIndex next = moved.m_nNextInHash;
                moved.m_nNextInHash = heads[moved.m_nBoxKey % heads.size()];
                heads[moved.m_nBoxKey % heads.size()] = i;
                i = next;
            }
        m_heads.swap(heads);
    }
    CNode& n = m_store[node];
    NodeIndex& head = m_heads[n.m_nBoxKey % m_heads.size()];
    n.m_nNextInHash = head;
    head = node;
}

CBuckets::CBuckets(CNodeStore& store) : m_store(store), m_heads(BUCKET_COUNT, NO_NODE)
{
}

void CBuckets::Push(int bucket, NodeIndex node)
{
    CNode& n = m_store[node];
    n.m_nPrevInBucket = NO_NODE;
    n.m_nNextInBucket = m_heads[bucket];
    if (m_heads[bucket] != NO_NODE)
        m_store[m_heads[bucket]].m_nPrevInBucket = node;
    m_heads[bucket] = node;
}

void CBuckets::Remove(int bucket, NodeIndex node)
{
    const CNode& n = m_store[node];
    if (n.m_nPrevInBucket != NO_NODE)
        m_store[n.m_nPrevInBucket].m_nNextInBucket = n.m_nNextInBucket;
    else
        m_heads[bucket] = n.m_nNextInBucket;
    if (n.m_nNextInBucket != NO_NODE)
        m_store[n.m_nNextInBucket].m_nPrevInBucket = n.m_nPrevInBucket;
}
