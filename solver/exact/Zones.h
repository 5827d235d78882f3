#pragma once
// The single-box push-distance table and the goal zones with their capacities.
//
// A zone is a connected set of cells from which a lone box reaches the same goals. A zone's
// tally region is the zone with every zone reached from it by stepping into zones of strictly
// fewer goals; its slack in a position is its goal count minus the boxes in its region. A push
// into a zone with no slack and no more goals than the box's zone is refused.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "exact/Grid.h"

class CStopRule;

class CZones
{
public:
    explicit CZones(const CGrid& grid);

    // Fills the table and numbers the zones. False when the board cannot be solved (a box
    // that reaches no goal, a zone with more boxes than goals, more zones than a signed byte
    // numbers) or when the stop rule was heard.
    bool PrepareZones(CStopRule& stop);

    // Fewest pushes of a lone box from the cell to goal g, or DIST_INFINITE.
    int PushDist(int cell, int goal) const { return m_pushDist[size_t(cell) * m_nGoals + goal]; }
    const int* PushDistRow(int cell) const { return m_pushDist.data() + size_t(cell) * m_nGoals; }
    const int* PushDistTable() const { return m_pushDist.data(); }

    // Zones plus one: zone 0 means no zone.
    int ZoneCount() const { return m_nZones; }
    int ZoneOf(int cell) const { return m_zoneOf[cell]; }
    int ZoneGoals(int zone) const { return m_zoneGoals[zone]; }
    // Whether zone y lies in zone z's tally region.
    bool InRegion(int z, int y) const { return m_region[size_t(z) * m_nZones + y] != 0; }

    // Slack of every zone in the position whose boxes stand on the given cells. It depends
    // on the boxes alone, never on the path that reached them.
    void FillSlack(const uint16_t* boxes, int8_t* slack) const;

private:
    void FillZone(int cell, const int* seedRow);
    bool SameGoalSet(int cell, const int* seedRow) const;
    void MarkTallyRegion(int cell, std::vector<uint8_t>& marks) const;

    const CGrid& m_grid;
    int m_nGoals;
    int m_nZones = 0;
    std::vector<int> m_pushDist;     // row per cell, column per goal
    std::vector<int8_t> m_zoneOf;
    std::vector<int8_t> m_zoneGoals; // goals reachable by pushing from the zone
    std::vector<uint8_t> m_region;   // ZoneCount() x ZoneCount() flags
};
