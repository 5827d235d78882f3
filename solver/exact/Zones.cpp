#include "exact/Zones.h"

#include <algorithm>

#include "PushDistances.h"
#include "StopRule.h"

namespace
{
constexpr int MAX_ZONES = 127; // zone numbers are signed bytes
}

CZones::CZones(const CGrid& grid)
    : m_grid(grid), m_nGoals(grid.BoxCount()),
      m_pushDist(size_t(grid.CellCount()) * grid.BoxCount(), DIST_INFINITE),
      m_zoneOf(grid.CellCount(), 0)
{
}

bool CZones::PrepareZones(CStopRule& stop)
{
    const std::vector<int> goals(m_grid.Goals().begin(), m_grid.Goals().end());
    if (!FillPushDistances(m_grid.Cells(), m_grid.Rows(), m_grid.Cols(), goals.data(), m_nGoals,
                           m_pushDist.data(), [&stop] { return stop.IsCancelled(); }))
        return false;
    const uint8_t* cells = m_grid.Cells();
    const int nCells = m_grid.CellCount();

    // Zones, numbered in the grid order of their first cell. A board with more zones than a
    // signed byte numbers is declined before a number could wrap.
    for (int x = 0; x < nCells; ++x)
    {
        if (cells[x] == CELL_WALL || m_zoneOf[x] != 0)
            continue;
        const int* pRow = PushDistRow(x);
        if (std::all_of(pRow, pRow + m_nGoals, [](int d) { return d == DIST_INFINITE; }))
            continue;
        if (m_nZones == MAX_ZONES)
            return false;
        ++m_nZones;
        FillZone(x, pRow);
    }
    ++m_nZones;

    // Goal counts: every cell of a zone reaches the same goals.
    m_zoneGoals.assign(m_nZones, -1);
    m_zoneGoals[0] = 0;
    for (int x = 0; x < nCells; ++x)
    {
        const int z = m_zoneOf[x];
        if (m_zoneGoals[z] != -1)
            continue;
        const int* pRow = PushDistRow(x);
        m_zoneGoals[z] = int8_t(std::count_if(pRow, pRow + m_nGoals, [](int d) { return d != DIST_INFINITE; }));
    }

    // Tally regions, each drawn from the first cell of its zone.
    m_region.assign(size_t(m_nZones) * m_nZones, 0);
    std::vector<bool> done(m_nZones, false);
    std::vector<uint8_t> marks(nCells);
    for (int x = 0; x < nCells; ++x)
    {
        const int z = m_zoneOf[x];
        if (z == 0 || done[z])
            continue;
        if (stop.IsCancelled())
            return false;
        done[z] = true;
        std::fill(marks.begin(), marks.end(), 0);
        MarkTallyRegion(x, marks);
        for (int y = 0; y < nCells; ++y)
            if (marks[y])
                m_region[size_t(z) * m_nZones + m_zoneOf[y]] = 1;
    }

    const std::vector<uint16_t>& boxes = m_grid.BoxStart();
    std::vector<int8_t> slack(m_nZones);
    FillSlack(boxes.data(), slack.data());
    return std::none_of(slack.begin(), slack.end(), [](int8_t s) { return s < 0; }) &&
           std::none_of(boxes.begin(), boxes.end(), [this](uint16_t box) { return m_zoneOf[box] == 0; });
}

void CZones::FillSlack(const uint16_t* boxes, int8_t* slack) const
{
    for (int z = 0; z < m_nZones; ++z)
    {
        const uint8_t* pRegion = &m_region[size_t(z) * m_nZones];
        int nBoxes = 0;
        for (int i = 0; i < m_nGoals; ++i)
            nBoxes += pRegion[m_zoneOf[boxes[i]]];
        slack[z] = int8_t(m_zoneGoals[z] - nBoxes);
    }
}

// Right, left and down recurse; up continues in the same invocation.
void CZones::FillZone(int x, const int* seedRow)
{
    const int nCols = m_grid.Cols();
    for (;;)
    {
        m_zoneOf[x] = int8_t(m_nZones);
        if (m_zoneOf[x + 1] == 0 && SameGoalSet(x + 1, seedRow))
            FillZone(x + 1, seedRow);
        if (m_zoneOf[x - 1] == 0 && SameGoalSet(x - 1, seedRow))
            FillZone(x - 1, seedRow);
        if (m_zoneOf[x + nCols] == 0 && SameGoalSet(x + nCols, seedRow))
            FillZone(x + nCols, seedRow);
        if (m_zoneOf[x - nCols] != 0 || !SameGoalSet(x - nCols, seedRow))
            return;
        x -= nCols;
    }
}

// Whether a cell reaches exactly the goals that the zone's first cell reaches.
bool CZones::SameGoalSet(int cell, const int* seedRow) const
{
    const int* pRow = PushDistRow(cell);
    for (int g = 0; g < m_nGoals; ++g)
        if ((pRow[g] == DIST_INFINITE) != (seedRow[g] == DIST_INFINITE))
            return false;
    return true;
}

void CZones::MarkTallyRegion(int x, std::vector<uint8_t>& marks) const
{
    marks[x] = 1;
    for (int d = 0; d < 4; ++d)
    {
        const int y = x + m_grid.DirOffset(d);
        const int zx = m_zoneOf[x];
        const int zy = m_zoneOf[y];
        if (zy != 0 && !marks[y] && (zy == zx || m_zoneGoals[zx] > m_zoneGoals[zy]))
            MarkTallyRegion(y, marks);
    }
}
