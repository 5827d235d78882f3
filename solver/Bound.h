#pragma once
// Lower bound of a position: the least total of single-box push distances over all ways of
// giving each box a goal of its own, with the assignment that reaches it.

#include <cstdint>
#include <vector>

class CStopRule;

class CBound
{
public:
    // pushDist: the push-distance table, a row of one distance per goal for every cell.
    CBound(const int* pushDist, int boxes, CStopRule& stop);

    // The least total for boxes on the given cells, BUCKET_COUNT when no assignment has a
    // total below it; writes the first best assignment (box 0's goal first, then box 1's...).
    int ComputeBound(const uint16_t* boxes, int8_t* assign);

    // The estimate after box movedBox was pushed, from the parent's estimate and assignment.
    // When the pushed box came nearer its goal the estimate drops by one and the parent's
    // assignment stands. Otherwise the assignment is searched again, seeded with the parent's
    // assignment at the child's distances; the parent's stands when nothing beats the seed.
    int UpdateBound(const uint16_t* parentBoxes, const int8_t* parentAssign, int parentEstimate,
                    const uint16_t* childBoxes, int movedBox, int8_t* childAssign);

private:
    // Searches an assignment with a total below bound; returns that total and writes the
    // assignment, or returns bound and leaves assign alone. Depth-first branch and bound,
    // cut by the dual prices of FillPrices.
    int SearchAssignment(int bound, int8_t* assign);
    bool SearchFrom(int depth, int partial, int& best, int64_t freeGoalDual, int8_t* assign);
    void FillCost(const uint16_t* boxes);
    void FillPrices();

    int Dist(int cell, int goal) const { return m_pPushDist[cell * m_nBoxes + goal]; }

    const int* m_pPushDist;
    const int m_nBoxes;
    CStopRule& m_stop;
    uint32_t m_nSteps = 0;             // steps since the stop rule was last asked
    std::vector<int> m_cost;           // box by goal
    std::vector<uint8_t> m_goalUsed;
    std::vector<int64_t> m_dualGoal;   // the goals' prices
    std::vector<int64_t> m_restBound;  // the boxes' prices summed from a depth on
    std::vector<int64_t> m_hungarian;  // working arrays of the price computation
};
