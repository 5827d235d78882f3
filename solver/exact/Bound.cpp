#include "exact/Bound.h"

#include <cstring>

#include "Cells.h"

CBound::CBound(const int* pushDist, int boxes)
    : m_pPushDist(pushDist), m_nBoxes(boxes), m_cost(size_t(boxes) * boxes), m_assignment(boxes)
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
    FillCost(childBoxes);
    const bool bSeeded = nNew != DIST_INFINITE;
    const int nSeed = bSeeded ? parentEstimate - nOld + nNew : BUCKET_COUNT;
    const int nBest = m_assignment.Solve(m_cost.data(), nSeed, childAssign);
    if (bSeeded && nBest == nSeed)
        std::memcpy(childAssign, parentAssign, m_nBoxes);
    return nBest;
}
