#pragma once
// The positions the strong search has met: one record per position, its boxes right after it,
// found again through an open-addressing table. The box set's key alone places a position in the
// table, so that a search can fetch the slot it will look in before it has found the man's
// region; each slot holds half a hash of the key and the man's region beside the index, so that
// a probe passes over other positions, those with the same boxes too, without reading their
// records. A probe that meets its position reads one record, node and boxes on the same cache
// lines (one line for twenty boxes). The records stand in blocks of a fixed size, so that
// storing more never copies those stored, and the table regrows from them in order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// A well-mixed 64-bit key for a small number: hash keys of cells, men and corrals.
inline uint64_t StrongKey(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A position's key: the exclusive or of a key per box cell. Kept by cell, so that a move rekeys
// its position in two lookups.
class CStrongKeys
{
public:
    explicit CStrongKeys(int cells) : m_box(cells)
    {
        for (int cell = 0; cell < cells; ++cell)
            m_box[cell] = StrongKey(cell);
    }

    uint64_t Box(int cell) const { return m_box[cell]; }
    // The key after the box on from moved to `to`.
    uint64_t Moved(uint64_t key, int from, int to) const { return key ^ m_box[from] ^ m_box[to]; }

private:
    std::vector<uint64_t> m_box;
};

struct CStrongNode
{
    uint64_t m_nKey;      // hash of the box cells
    uint32_t m_nParent;   // index of the position it was reached from; itself for the start
    uint16_t m_nMan;      // smallest cell of the man's region
    uint16_t m_nFrom;     // the pushed box's cell before the push
    uint16_t m_nTo;       // and after it (a macro may push it several cells)
    uint8_t m_nDir;       // direction of the push
    uint8_t m_nBesideMan; // bit dir: the cell beside m_nTo in direction dir is in the man's region
};

class CStrongStore
{
public:
    explicit CStrongStore(int boxes);

    size_t Size() const { return m_nSize; }
    const CStrongNode& Node(uint32_t index) const
    {
        return *std::launder(reinterpret_cast<const CStrongNode*>(Record(index)));
    }
    const uint16_t* Boxes(uint32_t index) const
    {
        return std::launder(reinterpret_cast<const uint16_t*>(Record(index) + sizeof(CStrongNode)));
    }
    size_t Bytes() const;

    // Index of the stored position with these boxes (sorted) and key and man region, or -1.
    int64_t Find(uint64_t key, const uint16_t* boxes, uint16_t man) const;
    // Fetches the slot where Find and Add for a position of this key begin.
    void Prefetch(uint64_t key) const { __builtin_prefetch(&m_slots[key & m_nMask]); }
    // Stores a position not stored yet; returns its index.
    uint32_t Add(const CStrongNode& node, const uint16_t* boxes);

private:
    static constexpr int BLOCK_SHIFT = 14;
    static constexpr uint32_t BLOCK_MASK = (1u << BLOCK_SHIFT) - 1;

    static constexpr std::align_val_t LINE{64};

    std::byte* Record(uint32_t index) const
    {
        return m_blocks[index >> BLOCK_SHIFT].get() + size_t(index & BLOCK_MASK) * m_nRecordBytes;
    }
    // Puts the stored record of index into the table.
    void Place(uint32_t index);
    void Grow();

    struct CFreeBlock
    {
        void operator()(std::byte* block) const { ::operator delete[](block, LINE); }
    };

    int m_nBoxes;
    size_t m_nRecordBytes; // the node, then the box cells, padded to the node's alignment
    size_t m_nSize = 0;
    std::vector<std::unique_ptr<std::byte[], CFreeBlock>> m_blocks;
    std::vector<uint64_t> m_slots;   // the upper half of the tag, then node index + 1; 0 when empty
    size_t m_nMask;
};
