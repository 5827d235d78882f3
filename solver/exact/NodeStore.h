#pragma once
// The search nodes: one record per position, in large blocks, linked by 32-bit indices.
// A record holds the node's links and keys, then (fewest-pushes mode) its family links, then
// its box cells and the goal assigned to each box. A box cell takes one byte when every cell
// of the board fits in one, two otherwise: most levels are small, and the box cells are most
// of a record. Records are never freed during a search; the store frees its blocks when it
// goes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using NodeIndex = uint32_t;
constexpr NodeIndex NO_NODE = 0;

struct CNode
{
    NodeIndex m_nParent;
    NodeIndex m_nNextInBucket;
    NodeIndex m_nPrevInBucket;
    NodeIndex m_nNextInHash;
    uint32_t m_nBoxKey;   // XOR of the box cells' keys: equal box sets, equal keys
    uint16_t m_g;         // cost so far; 0 in the any-solution mode
    uint16_t m_h;         // the lower bound
    uint16_t m_nMan;      // the man's cell
    uint8_t m_nOffGoal;   // boxes not on a goal
    uint8_t m_bClosed;

    int F() const { return m_g + m_h; }
};

// Fewest-pushes mode: the filed nodes whose parent is this one, the latest put into a bucket
// first, so that shifting them after a cheaper way is found takes them in bucket-scan order.
struct CNodeFamily
{
    NodeIndex m_nFirstChild;
    NodeIndex m_nNextSibling;
};

class CNodeStore
{
public:
    // Cells below cellCount name the boxes' places.
    CNodeStore(int boxes, bool bFamilies, int cellCount);

    // The record after the stored ones, where the next child is built. It stays the spare,
    // and is overwritten by the next child, until Commit files it.
    NodeIndex Spare();
    void Commit() { ++m_nStored; }
    uint64_t Stored() const { return m_nStored; }

    CNode& operator[](NodeIndex i) { return *reinterpret_cast<CNode*>(Record(i)); }
    const CNode& operator[](NodeIndex i) const { return *reinterpret_cast<const CNode*>(Record(i)); }
    CNodeFamily& Family(NodeIndex i) { return *reinterpret_cast<CNodeFamily*>(Record(i) + sizeof(CNode)); }
    void GetBoxes(NodeIndex i, uint16_t* boxes) const;
    void SetBoxes(NodeIndex i, const uint16_t* boxes);
    int8_t* Assign(NodeIndex i) { return reinterpret_cast<int8_t*>(Record(i) + m_nAssignAt); }

    // Bytes of one record and of all blocks allocated so far.
    size_t RecordBytes() const { return m_nRecordBytes; }
    uint64_t Bytes() const { return uint64_t(m_blocks.size()) * BLOCK_RECORDS * m_nRecordBytes; }

private:
    static constexpr int BLOCK_SHIFT = 14;
    static constexpr size_t BLOCK_RECORDS = size_t(1) << BLOCK_SHIFT;

    // Index 0 names no node, so record i lives at position i - 1.
    uint8_t* Record(NodeIndex i) const
    {
        const size_t at = i - 1;
        return m_blocks[at >> BLOCK_SHIFT].get() + (at & (BLOCK_RECORDS - 1)) * m_nRecordBytes;
    }

    int m_nBoxes;
    bool m_bByteCells;
    size_t m_nBoxesAt;
    size_t m_nAssignAt;
    size_t m_nRecordBytes;
    uint64_t m_nStored = 0;
    std::vector<std::unique_ptr<uint8_t[]>> m_blocks;
};

// Chains of nodes by box key, so that a position is found among the filed nodes. The heads
// double as the nodes grow.
class CPositionHash
{
public:
    CPositionHash(CNodeStore& store, size_t heads);

    NodeIndex First(uint32_t key) const { return m_heads[key % m_heads.size()]; }
    void Insert(NodeIndex node);
    uint64_t Bytes() const { return m_heads.size() * sizeof(NodeIndex); }

private:
    CNodeStore& m_store;
    std::vector<NodeIndex> m_heads;
};

// Stacks of nodes by an integer key below BUCKET_COUNT, newest first, linked both ways so
// that a node deep in a crowded bucket leaves it at once.
class CBuckets
{
public:
    explicit CBuckets(CNodeStore& store);

    NodeIndex Head(int bucket) const { return m_heads[bucket]; }
    void Push(int bucket, NodeIndex node);
    void Remove(int bucket, NodeIndex node);

private:
    CNodeStore& m_store;
    std::vector<NodeIndex> m_heads;
};
