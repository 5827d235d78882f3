#pragma once
// Lower bound of a position: the least total of single-box push distances over all ways of
// giving each box a goal of its own, with the assignment that reaches it.

#include <cstdint>
#include <vector>

#include "Assignment.h"

class CBound
{
public:
    // pushDist: the push-distance table, a row of one distance per goal for every cell.
    CBound(const int* pushDist, int boxes);

    // The least total for boxes on the given cells, BUCKET_COUNT when no assignment has a
    // total below it; writes the first best assignment (box 0's goal first, then box 1's...).
    int ComputeBound(const uint16_t* boxes, int8_t* assign);

    // The position whose children are bounded next: its prices are found once, for all of
    // them, at the first child that needs the assignment searched again.
    void NewParent() { m_bParentPriced = false; }

    // The estimate after box movedBox was pushed, from the parent's estimate and assignment.
    // When the pushed box came nearer its goal the estimate drops by one and the parent's
    // assignment stands. Otherwise the assignment is searched again, seeded with the parent's
    // assignment at the child's distances; the parent's stands when nothing beats the seed.
    int UpdateBound(const uint16_t* parentBoxes, const int8_t* parentAssign, int parentEstimate,
                    const uint16_t* childBoxes, int movedBox, int8_t* childAssign);

private:
    int Dist(int cell, int goal) const { return m_pPushDist[cell * m_nBoxes + goal]; }
    void FillCost(const uint16_t* boxes);

    const int* m_pPushDist;
    const int m_nBoxes;
    std::vector<int> m_cost; // box by goal
    CAssignment m_assignment;
    // The assignment's base: the prices of the last parent priced, whose boxes stood on
    // m_baseBoxes. The next parent shares most of its boxes, and each row of a box on the
    // same cell keeps its goal and price.
    bool m_bBase = false;
    bool m_bParentPriced = false; // the base is the parent's
    std::vector<uint16_t> m_baseBoxes;
    std::vector<int> m_goalOfRow;
};
