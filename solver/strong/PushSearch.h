#pragma once
// A search by pushes, and by macros that take a box through a tunnel or all the way onto a goal
// to fill next, taking turns between groups of positions with like features (goals filled,
// parts of the floor, boxes free to move) and within a group by turns the position reached by
// fewest unadvised moves and the one of lowest assignment estimate. It prunes positions that
// can never be solved, and where a part of the floor the man is shut out of must be opened
// first, it tries only the pushes into it. The searches of the schedule differ in their advice.

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "SolveResult.h"
#include "StopRule.h"
#include "strong/advice/CorralFocus.h"
#include "strong/advice/Macro.h"
#include "strong/advice/Packing.h"
#include "strong/Board.h"
#include "strong/Bound.h"
#include "strong/CutCells.h"
#include "strong/deadlock/Corral.h"
#include "strong/deadlock/Freeze.h"
#include "strong/deadlock/Pairs.h"
#include "strong/deadlock/SealedGoals.h"
#include "strong/Open.h"
#include "strong/Advice.h"
#include "strong/Options.h"
#include "strong/Rooms.h"
#include "strong/Store.h"
#include "strong/Walk.h"

// The deadlock tests that keep what they find, and the freeze test they ask: a verdict holds
// for the level, whichever search asks, so the searches in turn share them and none proves a
// deadlock again.
struct CStrongDeadlocks
{
    explicit CStrongDeadlocks(const CStrongBoard& board)
        : freeze(board), corral(board, freeze), sealed(board, freeze)
    {
    }

    size_t Bytes() const { return corral.Bytes() + sealed.Bytes(); }

    CStrongFreeze freeze;
    CStrongCorral corral;
    CStrongSealedGoals sealed;
};

class CStrongPushSearch
{
public:
    // earlier: what the searches before this one expanded and stored, counted on.
    CStrongPushSearch(const CStrongBoard& board, const CSearchLimits& limits, const CStrongTechniques& options,
                      const CStrongAdvice& advice, CSolveResult earlier, CStrongDeadlocks& deadlocks);
    CSolveResult Run();

private:
    // Memory held by stored positions, the open list, the corral verdicts, the pair table and
    // the goals' reach past frozen boxes.
    size_t Bytes() const;
    // Floods the man's region from cell over the free floor; returns its smallest cell.
    int FloodMan(int cell, std::vector<uint64_t>& mark, uint64_t stamp);
    bool IsCorridor(int cell, int dir) const;
    // The position of index becomes the one under expansion. PlaceBoxes puts its boxes on
    // m_boxAt, all that its corral test needs; Load then marks the man's region in m_reach and
    // analyses the floor in m_cuts. Unload takes its boxes off again. A position placed for
    // its corral test and found alive stays placed for its expansion.
    void PlaceBoxes(uint32_t index);
    void Load(uint32_t index);
    void Unload();
    void Expand();
    // The man's region in a child: the cells of marks that hold stamp, man its smallest cell.
    struct CRegion
    {
        const std::vector<uint64_t>& marks;
        uint64_t stamp;
        int man;
    };
    // A child of the position under expansion: the box on movedFrom now on movedTo, the man
    // on manTo; dir as the node keeps it. Pushes that freeze a box off its goal or leave a
    // dead pair go no further.
    void TryChild(int movedFrom, int movedTo, int manTo, int dir);
    // The man's region holds the cell where the box on from stood before it moved to `to`:
    // turns the parent's flood in m_reach into his region in the child, each change noted to
    // undo, and returns its smallest cell.
    int EditRegion(int from, int to);
    void EditReach(int cell, uint64_t mark);
    void UndoRegionEdits();
    // Stores the child on m_boxAt and m_childBoxes, of this key, whose box number movedBox (in
    // the parent's order) moved, and opens it unless it is dead or stored already.
    void AddChild(uint64_t key, int movedFrom, int movedTo, int dir, int movedBox, const CRegion& region);
    // Tries the goal macros of the position under expansion; returns whether there were any.
    bool TryMacros();
    // The group of the position with these boxes, on m_boxAt, with the man's region and the
    // parts its free floor falls into.
    uint32_t Group(const std::vector<uint16_t>& boxes, const CRegion& region, int parts);
    // Pushes a lone box on cell needs to reach the nearest of m_nextGoals.
    int NextGoalDistance(int cell) const;
    // Opens a child of the position under expansion, or the start; bAdvised: its move is a
    // goal macro, or a push toward the goals to fill next where that is advised.
    void Open(uint32_t index, uint32_t group, int estimate, bool bSameBox, bool bAdvised);
    // Takes and loads the next position to expand; NO_POSITION when none is left.
    uint32_t TakeNext();
    static constexpr uint32_t NO_POSITION = UINT32_MAX;
    // The corral test, asked of a position only when it comes to the top of its group: most
    // positions opened are never taken, and each verdict holds as well then as when it was
    // opened. A position found dead is taken, never to be expanded.
    bool IsCorralDead(uint32_t index);
    // Pops the order's top while it is taken or found dead; false when the group holds no
    // position alive.
    template <class Order> bool SettleTop(CStrongOpenGroup& open, Order& order);
    // The pushes one at a time of the node's move, from its parent's position on m_boxAt with
    // the man on man.
    std::vector<CSinglePush> SinglePushes(const CStrongNode& node, int man);
    CStepChain Reconstruct(uint32_t index);

    const CStrongBoard& m_board;
    CStopRule m_stop;
    const CStrongTechniques& m_options;
    const CStrongAdvice m_advice;
    // The techniques this search uses of those the advice may leave out.
    const bool m_bDetours, m_bMacros;
    const int m_nBoxes;
    CStrongPacking m_packing;
    CStrongBound m_bound;
    CStrongDeadlocks& m_deadlocks;
    CStrongCorralFocus m_focus;
    CStrongPairs m_pairs;
    CStrongRooms m_rooms;
    CStrongGoalMacros m_macros;
    std::vector<uint16_t> m_nextGoals;           // of the position expanded
    std::vector<int> m_nextGoalNumbers;          // the same goals by their number on the board
    CStrongCutCells m_cuts;                      // of the free floor of the position expanded
    CStrongStore m_store;
    const CStrongKeys m_keys;
    std::vector<uint8_t> m_boxAt;
    // Flood marks: a cell is in the flood whose stamp it holds. Stamps never wrap.
    std::vector<uint64_t> m_reach, m_region;
    std::vector<int> m_queue;
    uint64_t m_nReachStamp = 0, m_nRegionStamp = 0;
    std::vector<std::pair<int, uint64_t>> m_regionEdits; // cell, its mark before the edit
    // The open positions in groups by their features: the goals filled, the number
    // of parts the boxes cut the floor into, and the boxes the man can push or the links
    // between rooms that boxes block, as the advice says. The search takes
    // the groups in turn, so that a group that has run into a deadlock no test sees cannot
    // hold the search up. Within a group it takes by turns the position of fewest detours,
    // and the position of lowest estimate, each the latest among equals. A detour is a move on
    // the way from the start that neither fills a goal next in order nor joins parts of the
    // floor: the first order tries a way made of such advised moves before one that wanders,
    // however good the wanderer's estimate; the second dives where no advice leads.
    CStrongOpenGroups m_open;
    std::vector<bool> m_taken;       // by position index: taken from its group
    std::vector<bool> m_alive;       // by position index: the corral test passed it
    std::vector<uint16_t> m_detours; // by position index, for the opened ones
    uint32_t m_nLastGroup = 0;       // the group taken from last, the parent's while it expands
    int m_nTakesLeft = 0;            // positions the last group still takes in its turn
    size_t m_nOpenBytes = 0;         // of the entries in the groups' two orders
    uint32_t m_nSequence = 0;
    // The position under expansion, and the one loaded.
    uint32_t m_nParent = 0;
    uint32_t m_nLoaded = NO_POSITION;
    CStrongNode m_parent{};
    std::vector<uint16_t> m_parentBoxes, m_childBoxes;
    int64_t m_nSolved = -1;
    CSolveResult m_result;
};
