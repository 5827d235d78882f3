#pragma once
// The level as rooms joined by links: a link is a run of one-wide cells (walls on both sides
// across it) that leads from one room to another. A box standing in a link cuts the rooms it
// joins apart for the boxes, even where the man can still walk round.

#include <cstdint>
#include <vector>

#include "strong/Board.h"

class CStrongRooms
{
public:
    explicit CStrongRooms(const CStrongBoard& board);

    // The links that the boxes given stand in.
    int BlockedLinks(const std::vector<uint16_t>& boxes);

private:
    std::vector<int> m_link;         // by cell: its link's number, -1 off the links
    std::vector<uint64_t> m_counted; // by link: the stamp of the last count that met it
    uint64_t m_nStamp = 0;
};
