#pragma once
// A search backwards from the solved position: boxes pulled off their goals, the man in any
// part of the floor he could have ended in, until the boxes stand on their start cells with
// the man's start in his region. Goals that must be filled in one order are emptied at once in
// the reverse order, which a search by pushes may take long to find; the hard part here is
// bringing each box back onto its own start cell instead. Best first, by the least total of
// pulls to the start cells, the box pulled last first between equals. It prunes only boxes
// that can reach no start cell, so when it runs out of positions there is no solution.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SolveResult.h"
#include "StopRule.h"
#include "strong/Board.h"
#include "strong/Bound.h"
#include "strong/CutCells.h"
#include "strong/Open.h"
#include "strong/Store.h"

// By features, it takes turns between groups of positions with like features instead: the
// boxes on start cells, the parts of the floor and the boxes still on goals. Where the goals
// stand between parts of the floor, which box must leave them to which side is what makes
// the level hard, and the groups keep each way of emptying them going.
class CStrongPullSearch
{
public:
    // earlier: what the searches before this one expanded and stored, counted on.
    CStrongPullSearch(const CStrongBoard& board, const CSearchLimits& limits, CSolveResult earlier,
                      bool bByFeatures = false);
    CSolveResult Run();

private:
    size_t Bytes() const { return m_store.Bytes() + m_nOpenBytes + m_taken.capacity() / 8; }
    // Opens the solved position, the man in each part of the floor.
    void Begin();
    // The man's smallest cell in the child whose box moved from `from` to `to`, the man on man,
    // the box on m_boxAt already moved: from the parent's cut cells, with no flood.
    int ChildMan(int from, int to, int man) const;
    // The boxes on m_childBoxes and m_boxAt stand on the start cells, and the man on man can
    // walk to the start.
    bool IsStart(int man);
    // Stores the position on m_childBoxes and m_boxAt, reached by node's pull, and opens it; of
    // this group, taking no detour where advised.
    void Add(const CStrongNode& node, int estimate, bool bSameBox, uint32_t group, bool bAdvised);
    // The group of the child whose box moved from `from` to `to`, the free floor then in parts
    // parts; bAdvised: the pull gains a feature.
    uint32_t ChildGroup(int from, int to, int parts, bool& bAdvised) const;
    // Takes the next position to expand from its group.
    uint32_t TakeNext();
    void Expand(uint32_t index);
    // The pushes that undo the pulls from the solved position to the one at index, made by the
    // man from the start.
    CStepChain Reconstruct(uint32_t index);

    const CStrongBoard& m_board;
    CStopRule m_stop;
    const int m_nBoxes;
    CStrongBound m_bound;              // pulls to the start cells
    CStrongStore m_store;
    std::vector<uint16_t> m_start;     // the start cells, sorted
    const CStrongKeys m_keys;
    std::vector<uint8_t> m_boxAt;
    // Flood marks: a cell is in the flood whose stamp it holds. Stamps never wrap.
    std::vector<uint64_t> m_reach, m_region;
    uint64_t m_nReachStamp = 0, m_nRegionStamp = 0;
    std::vector<int> m_queue;
    // By features, the open positions stand in groups by the boxes on start cells, the parts
    // the boxes cut the floor into and the boxes still on goals, taken in turn; within a group
    // by turns the position of fewest detours and the one of lowest estimate. A detour is a pull
    // that puts no box on a start cell, takes none off a goal, joins no parts of the floor and
    // moves another box than the pull before. Otherwise all stand in one group, by estimate.
    const bool m_bByFeatures;
    CStrongCutCells m_cuts;            // of the free floor of the position expanded
    std::vector<uint8_t> m_isStart;    // by cell
    CStrongOpenGroups m_open;
    std::vector<bool> m_taken;         // by position index, by features: taken from its group
    size_t m_nOpenBytes = 0;           // of the entries in the groups' orders
    uint32_t m_nLastGroup = 0;         // the group taken from last, the parent's while it expands
    uint32_t m_nSequence = 0;
    // The position under expansion, its boxes on start cells and on goals, and its detours.
    CStrongNode m_parent{};
    int m_nParentOnStart = 0, m_nParentOnGoal = 0;
    uint16_t m_nParentDetours = 0;
    std::vector<uint16_t> m_parentBoxes, m_childBoxes;
    int64_t m_nFound = -1;
    CSolveResult m_result;
};
