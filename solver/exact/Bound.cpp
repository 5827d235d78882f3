#include "exact/Bound.h"

#include <cstring>

#include "Cells.h"

CBound::CBound(const int* pushDist, int boxes)
    : m_pPushDist(pushDist), m_nBoxes(boxes), m_cost(size_t(boxes) * boxes), m_assignment(boxes),
      m_baseBoxes(boxes), m_goalOfRow(boxes, -1)
{
}

void CBound::FillCost(const uint16_t* boxes)
{
    for (int r = 0; r < m_nBoxes; ++r)
        std::memcpy(&m_cost[size_t(r) * m_nBoxes], m_pPushDist + boxes[r] * m_nBoxes, m_nBoxes * sizeof(int));
}

int CBound::ComputeBound(const uint16_t* boxes, int8_t* assign)
{
    FillCost(boxes);
    return m_assignment.Solve(m_cost.data(), BUCKET_COUNT, assign);
}

int CBound::UpdateBound(const uint16_t* parentBoxes, const int8_t* parentAssign, int parentEstimate,
                        const uint16_t* childBoxes, int movedBox, int8_t* childAssign)
{
    const int k = parentAssign[movedBox];
    const int nOld = Dist(parentBoxes[movedBox], k);
    const int nNew = Dist(childBoxes[movedBox], k);

    // The moved box came closer to its goal: one push less, however many it saved.
    if (nNew < nOld)
    {
        std::memcpy(childAssign, parentAssign, m_nBoxes);
        return parentEstimate - 1;
    }
    // The child's costs differ from the parent's in the moved box's row alone.
    if (!m_bParentPriced)
    {
        FillCost(parentBoxes);
        for (int r = 0; r < m_nBoxes; ++r)
            m_goalOfRow[r] = m_bBase && m_baseBoxes[r] == parentBoxes[r] ? m_assignment.BaseGoals()[r] : -1;
        m_assignment.RebaseFromPrices(m_cost.data(), m_assignment.BaseGoalPrices().data(), m_goalOfRow.data());
        std::memcpy(m_baseBoxes.data(), parentBoxes, m_nBoxes * sizeof(uint16_t));
        m_bBase = m_bParentPriced = true;
    }
    int* row = &m_cost[size_t(movedBox) * m_nBoxes];
    std::memcpy(row, m_pPushDist + childBoxes[movedBox] * m_nBoxes, m_nBoxes * sizeof(int));
    const bool bSeeded = nNew != DIST_INFINITE;
    const int nSeed = bSeeded ? parentEstimate - nOld + nNew : BUCKET_COUNT;
    const int nBest = m_assignment.SolveWithRow(m_cost.data(), movedBox, nSeed, childAssign);
    std::memcpy(row, m_pPushDist + parentBoxes[movedBox] * m_nBoxes, m_nBoxes * sizeof(int));
    if (bSeeded && nBest == nSeed)
        std::memcpy(childAssign, parentAssign, m_nBoxes);
    return nBest;
}
