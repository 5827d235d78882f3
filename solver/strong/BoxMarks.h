#pragma once
// Changes to a search's box marks (one byte per cell, 1 where a box stands) that last for a
// scope: made when built, undone when they go, so that no way out of the scope leaves the
// marks changed and no undo can be forgotten or made in the wrong order.

#include <cstdint>
#include <span>
#include <vector>

// One box moved from `from` to `to`, as a push or a pull makes it.
class CStrongBoxMove
{
public:
    CStrongBoxMove(std::vector<uint8_t>& boxAt, int from, int to) : m_boxAt(boxAt), m_nFrom(from), m_nTo(to)
    {
        m_boxAt[from] = 0;
        m_boxAt[to] = 1;
    }
    ~CStrongBoxMove()
    {
        m_boxAt[m_nTo] = 0;
        m_boxAt[m_nFrom] = 1;
    }
    CStrongBoxMove(const CStrongBoxMove&) = delete;
    CStrongBoxMove& operator=(const CStrongBoxMove&) = delete;

private:
    std::vector<uint8_t>& m_boxAt;
    const int m_nFrom, m_nTo;
};

// Boxes put on free cells, taken off again.
class CStrongPlacedBoxes
{
public:
    CStrongPlacedBoxes(std::vector<uint8_t>& boxAt, std::span<const uint16_t> boxes) : m_boxAt(boxAt), m_boxes(boxes)
    {
        for (uint16_t box : m_boxes)
            m_boxAt[box] = 1;
    }
    ~CStrongPlacedBoxes()
    {
        for (uint16_t box : m_boxes)
            m_boxAt[box] = 0;
    }
    CStrongPlacedBoxes(const CStrongPlacedBoxes&) = delete;
    CStrongPlacedBoxes& operator=(const CStrongPlacedBoxes&) = delete;

private:
    std::vector<uint8_t>& m_boxAt;
    const std::span<const uint16_t> m_boxes;
};
