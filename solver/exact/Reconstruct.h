#pragma once
// Turns a line of positions, one push apart, into the man's steps: for every push, the walk
// to the cell behind the box and the push itself.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "exact/Grid.h"
#include "exact/PathSearch.h"
#include "Step.h"

// Positions from the start to the goal, each reached from the one before by one push. A box
// keeps its index along the line.
struct CPushLine
{
    int m_nBoxes = 0;
    std::vector<uint16_t> m_boxes; // m_nBoxes cells per position, the start first
    int m_nStartMan = 0;           // the man's cell at the start
    int m_nGoalMan = 0;            // the man's cell right after the last push

    int Positions() const { return m_nBoxes == 0 ? 0 : int(m_boxes.size()) / m_nBoxes; }
    const uint16_t* Boxes(int position) const { return &m_boxes[size_t(position) * m_nBoxes]; }
};

// The steps of the line, or no steps when the line has no push or a walk has no path. The
// grid must hold no box bits; it is left so.
CStepChain ReconstructSolution(CGrid& grid, CPathSearch& paths, const CPushLine& line);
