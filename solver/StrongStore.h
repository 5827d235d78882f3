#pragma once
// The positions the strong search has met: one record per position, its boxes right after it,
// found again through an open-addressing table keyed by the box set and the man's region. Each
// slot holds the upper half of its position's key beside the index, so that a probe passes over
// other positions without reading their records, and the table grows from itself. A probe that
// meets its key reads one record, node and boxes on the same cache lines (one line for twenty
// boxes). The records stand in blocks of a fixed size, so that storing more never copies those
// stored.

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

// A position's key: the exclusive or of a key per box cell and one for the man's region, by
// its smallest cell. Kept by cell, so that a move rekeys its position in four lookups.
class CStrongKeys
{
public:
    explicit CStrongKeys(int cells) : m_box(cells), m_man(cells)
    {
        for (int cell = 0; cell < cells; ++cell)
        {
            m_box[cell] = StrongKey(2 * cell);
            m_man[cell] = StrongKey(2 * cell + 1);
        }
    }

    uint64_t Box(int cell) const { return m_box[cell]; }
    uint64_t Man(int cell) const { return m_man[cell]; }
    // The key after the box on from moved to `to`, the man's region going from man to newMan.
    uint64_t Moved(uint64_t key, int man, int from, int to, int newMan) const
    {
        return key ^ m_man[man] ^ m_box[from] ^ m_box[to] ^ m_man[newMan];
    }

private:
    std::vector<uint64_t> m_box, m_man;
};

struct CStrongNode
{
    uint64_t m_nKey;      // hash of the box cells and the man's region
    uint32_t m_nParent;   // index of the position it was reached from; itself for the start
    uint16_t m_nMan;      // smallest cell of the man's region
    uint16_t m_nFrom;     // the pushed box's cell before the push
    uint16_t m_nTo;       // and after it (a macro may push it several cells)
    uint8_t m_nDir;       // direction of the push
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
    void Grow();

    struct CFreeBlock
    {
        void operator()(std::byte* block) const { ::operator delete[](block, LINE); }
    };

    int m_nBoxes;
    size_t m_nRecordBytes; // the node, then the box cells, padded to the node's alignment
    size_t m_nSize = 0;
    std::vector<std::unique_ptr<std::byte[], CFreeBlock>> m_blocks;
    std::vector<uint64_t> m_slots;   // the key's upper half, then node index + 1; 0 when empty
    size_t m_nMask;
};
