#pragma once
// The positions the strong search has met: one record per position with its boxes in a shared
// arena, found again through an open-addressing table keyed by the box set and the man's
// region.

#include <cstddef>
#include <cstdint>
#include <vector>

// A well-mixed 64-bit key for a small number: hash keys of cells, men and corrals.
inline uint64_t StrongKey(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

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

    size_t Size() const { return m_nodes.size(); }
    const CStrongNode& Node(uint32_t index) const { return m_nodes[index]; }
    const uint16_t* Boxes(uint32_t index) const { return &m_boxes[size_t(index) * m_nBoxes]; }
    size_t Bytes() const;

    // Index of the stored position with these boxes (sorted) and key and man region, or -1.
    int64_t Find(uint64_t key, const uint16_t* boxes, uint16_t man) const;
    // Stores a position not stored yet; returns its index.
    uint32_t Add(const CStrongNode& node, const uint16_t* boxes);

private:
    void Grow();

    int m_nBoxes;
    std::vector<CStrongNode> m_nodes;
    std::vector<uint16_t> m_boxes;
    std::vector<uint32_t> m_slots;   // node index + 1, 0 when empty
    size_t m_nMask;
};
