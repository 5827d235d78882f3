#include "strong/Store.h"

#include <algorithm>
#include <cstring>

namespace
{
// A slot's upper half tells its position's key and man region apart from others in the same
// run of slots; the lower half numbers the record.
constexpr uint64_t TAG_HALF = ~uint64_t(0xFFFFFFFF);

uint64_t Tag(uint64_t key, uint16_t man)
{
    return (key ^ StrongKey(man)) & TAG_HALF;
}
} // namespace

CStrongStore::CStrongStore(int boxes)
    : m_nBoxes(boxes),
      m_nRecordBytes((sizeof(CStrongNode) + boxes * sizeof(uint16_t) + alignof(CStrongNode) - 1) /
                     alignof(CStrongNode) * alignof(CStrongNode)),
      m_slots(1 << 16, 0), m_nMask((1 << 16) - 1)
{
}

size_t CStrongStore::Bytes() const
{
    // A block's pages are taken up only as its records are written.
    return m_nSize * m_nRecordBytes + m_slots.size() * sizeof(uint64_t);
}

int64_t CStrongStore::Find(uint64_t key, const uint16_t* boxes, uint16_t man) const
{
    const uint64_t tag = Tag(key, man);
    for (size_t slot = key & m_nMask;; slot = (slot + 1) & m_nMask)
    {
        const uint64_t entry = m_slots[slot];
        if (!entry)
            return -1;
        if ((entry & TAG_HALF) != tag)
            continue;
        const uint32_t index = static_cast<uint32_t>(entry) - 1;
        const CStrongNode& node = Node(index);
        if (node.m_nKey == key && node.m_nMan == man &&
            std::equal(boxes, boxes + m_nBoxes, Boxes(index)))
            return index;
    }
}

uint32_t CStrongStore::Add(const CStrongNode& node, const uint16_t* boxes)
{
    if (2 * (m_nSize + 1) > m_slots.size())
        Grow();
    const uint32_t index = static_cast<uint32_t>(m_nSize++);
    if ((index & BLOCK_MASK) == 0)
        m_blocks.emplace_back(static_cast<std::byte*>(::operator new[](size_t(BLOCK_MASK + 1) * m_nRecordBytes, LINE)));
    std::byte* record = Record(index);
    new (record) CStrongNode(node);
    std::memcpy(record + sizeof(CStrongNode), boxes, m_nBoxes * sizeof(uint16_t));
    Place(index);
    return index;
}

void CStrongStore::Place(uint32_t index)
{
    const CStrongNode& node = Node(index);
    size_t slot = node.m_nKey & m_nMask;
    while (m_slots[slot])
        slot = (slot + 1) & m_nMask;
    m_slots[slot] = Tag(node.m_nKey, node.m_nMan) | (index + 1);
}

void CStrongStore::Grow()
{
    // A slot does not hold its key, which places it: the records, read in order, do.
    m_slots.assign(m_slots.size() * 2, 0);
    m_nMask = m_slots.size() - 1;
    for (uint32_t index = 0; index < m_nSize; ++index)
        Place(index);
}
