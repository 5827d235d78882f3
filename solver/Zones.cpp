// The single-box push-distance table and the goal zones with their capacities.

#include "Solver.h"

#include <cstring>
#include <vector>

#include "PushDistances.h"

namespace
{
constexpr int MAX_ZONES = 127; // zone numbers are signed bytes
}

bool CSolver::PrepareZones()
{
    const int nBoxes = m_nBoxes;

    // Push distances. The table can take a while on a large board, so a cancel request is
    // heard there too; the table is then left unreachable and the verdict refuses the board.
    std::vector<int> goalCells(nBoxes);
    for (int g = 0; g < nBoxes; ++g)
        goalCells[g] = int(m_ppGoals[g] - m_pCells);
    FillPushDistances(m_pCells, m_nRows, m_nCols, goalCells.data(), nBoxes, m_pPushDist, [this] {
        if (m_eStopReason == EStopReason::None && m_limits.m_pCancel != nullptr &&
            m_limits.m_pCancel->load(std::memory_order_relaxed))
            m_eStopReason = EStopReason::Cancelled;
        return m_eStopReason != EStopReason::None;
    });

    // Zones, numbered in the grid order of their first cell. A board with more zones than a
    // signed byte numbers is declined before a number could wrap.
    std::memset(m_pZoneOf, 0, m_nCells);
    g_nZones = 0;
    bool bTooManyZones = false;
    for (int x = 0; x < m_nCells && !bTooManyZones; ++x)
    {
        if (m_pCells[x] == CELL_WALL || m_pZoneOf[x] != 0)
            continue;
        int* pRow = m_pPushDist + x * nBoxes;
        bool bLive = false;
        for (int g = 0; g < nBoxes && !bLive; ++g)
            bLive = pRow[g] != DIST_INFINITE;
        if (!bLive)
            continue;
        if (g_nZones == MAX_ZONES)
        {
            bTooManyZones = true;
            break;
        }
        m_pSeedRow = pRow;
        ++g_nZones;
        FillZone(m_pZoneOf + x);
    }
    ++g_nZones;
    m_pZoneSlack = new int8_t[g_nZones];
    m_pZoneGoals = new int8_t[g_nZones];
    m_pZoneRegion = new uint8_t[g_nZones * g_nZones]();

    // Goal counts: every cell of a zone reaches the same goals.
    std::memset(m_pZoneGoals, -1, g_nZones);
    for (int x = 0; x < m_nCells; ++x)
    {
        const int z = m_pZoneOf[x];
        if (z == 0 || m_pZoneGoals[z] != -1)
            continue;
        const int* pRow = m_pPushDist + x * nBoxes;
        int nGoals = 0;
        for (m_nTally = 0; m_nTally < nBoxes; ++m_nTally)
            nGoals += pRow[m_nTally] != DIST_INFINITE;
        m_pZoneGoals[z] = int8_t(nGoals);
    }

    for (int i = 0; i < nBoxes; ++i)
        *m_ppBoxStart[i] |= CELL_BOX;

    // Slack: a zone's goals minus the boxes in the region that its tally covers.
    bool* pDone = new bool[g_nZones]();
    for (int x = 0; x < m_nCells; ++x)
    {
        const int z = m_pZoneOf[x];
        if (z == 0 || pDone[z])
            continue;
        pDone[z] = true;
        std::memset(m_pMarkA, 0, m_nCells);
        m_nTally = 0;
        TallyZoneBoxes(m_pZoneOf + x);
        m_pZoneSlack[z] = int8_t(m_pZoneGoals[z] - m_nTally);
        uint8_t* pRegion = m_pZoneRegion + z * g_nZones;
        for (int y = 0; y < m_nCells; ++y)
            if (m_pMarkA[y])
                pRegion[m_pZoneOf[y]] = 1;
    }
    delete[] pDone;
    m_pZoneSlack[0] = 0;
    m_pZoneGoals[0] = 0;

    for (int i = 0; i < nBoxes; ++i)
        *m_ppBoxStart[i] &= ~CELL_BOX;

    if (bTooManyZones)
        return false;
    for (int z = 0; z < g_nZones; ++z)
        if (m_pZoneSlack[z] < 0)
            return false;
    for (int i = 0; i < nBoxes; ++i)
        if (m_pZoneOf[m_ppBoxStart[i] - m_pCells] == 0)
            return false;
    return true;
}

// Right, left and down recurse; up continues in the same invocation.
void CSolver::FillZone(int8_t* p)
{
    const int nCols = m_nCols;
    for (;;)
    {
        *p = int8_t(g_nZones);
        if (p[1] == 0 && SameGoalSet(p + 1))
            FillZone(p + 1);
        if (p[-1] == 0 && SameGoalSet(p - 1))
            FillZone(p - 1);
        if (p[nCols] == 0 && SameGoalSet(p + nCols))
            FillZone(p + nCols);
        if (p[-nCols] != 0 || !SameGoalSet(p - nCols))
            return;
        p -= nCols;
    }
}

// Whether a cell reaches exactly the goals that the zone's first cell reaches.
bool CSolver::SameGoalSet(int8_t* q)
{
    const int* pRow = m_pPushDist + (q - m_pZoneOf) * m_nBoxes;
    for (m_nTally = 0; m_nTally < m_nBoxes; ++m_nTally)
        if ((pRow[m_nTally] == DIST_INFINITE) != (m_pSeedRow[m_nTally] == DIST_INFINITE))
            return false;
    return true;
}

// Counts the boxes of a zone and of every zone reached from it by stepping into zones with
// strictly fewer goals.
void CSolver::TallyZoneBoxes(int8_t* p)
{
    const int x = int(p - m_pZoneOf);
    m_pMarkA[x] = 1;
    if (m_pCells[x] & CELL_BOX)
        ++m_nTally;
    for (int d = 0; d < 4; ++d)
    {
        int8_t* q = p + m_dirOffset[d];
        const int y = x + m_dirOffset[d];
        if (*q != 0 && !m_pMarkA[y] && (*q == *p || m_pZoneGoals[*p] > m_pZoneGoals[*q]))
            TallyZoneBoxes(q);
    }
}
