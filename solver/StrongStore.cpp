#include "StrongStore.h"

#include <algorithm>

CStrongStore::CStrongStore(int boxes) : m_nBoxes(boxes), m_slots(1 << 16, 0), m_nMask((1 << 16) - 1)
{
}

size_t CStrongStore::Bytes() const
{
    return m_nodes.capacity() * sizeof(CStrongNode) + m_boxes.capacity() * sizeof(uint16_t) +
           m_slots.size() * sizeof(uint32_t);
}

int64_t CStrongStore::Find(uint64_t key, const uint16_t* boxes, uint16_t man) const
{
    for (size_t slot = key & m_nMask;; slot = (slot + 1) & m_nMask)
    {
        const uint32_t entry = m_slots[slot];
        if (!entry)
            return -1;
        const CStrongNode& node = m_nodes[entry - 1];
        if (node.m_nKey == key && node.m_nMan == man &&
            std::equal(boxes, boxes + m_nBoxes, Boxes(entry - 1)))
            return entry - 1;
    }
}

uint32_t CStrongStore::Add(const CStrongNode& node, const uint16_t* boxes)
{
    if (2 * (m_nodes.size() + 1) > m_slots.size())
        Grow();
    const uint32_t index = static_cast<uint32_t>(m_nodes.size());
    m_nodes.push_back(node);
    m_boxes.insert(m_boxes.end(), boxes, boxes + m_nBoxes);
    size_t slot = node.m_nKey & m_nMask;
    while (m_slots[slot])
        slot = (slot + 1) & m_nMask;
    m_slots[slot] = index + 1;
    return index;
}

void CStrongStore::Grow()
{
    m_slots.assign(m_slots.size() * 2, 0);
    m_nMask = m_slots.size() - 1;
    for (uint32_t index = 0; index < m_nodes.size(); ++index)
    {
        size_t slot = m_nodes[index].m_nKey & m_nMask;
        while (m_slots[slot])
            slot = (slot + 1) & m_nMask;
        m_slots[slot] = index + 1;
    }
}
