#include "strong/Search.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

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
#include "strong/PullSearch.h"
#include "strong/Rooms.h"
#include "strong/Store.h"

namespace
{
// A node's direction from here on marks a goal macro, whose last push went in the direction
// less this.
constexpr uint8_t MACRO_DIR = 4;

// The goals filled, and the number of parts the boxes cut the floor into, from a position's
// group.
int FilledOf(uint32_t group)
{
    return static_cast<int>(group >> 24);
}
int PartsOf(uint32_t group)
{
    return group >> 16 & 0xFF;
}

// What a search takes as advised besides goal macros and moves that join parts of the floor,
// and how it orders a group: the searches in turn differ in this alone.
struct CAdvice
{
    bool m_bCarry = false;       // a further push of the box pushed last
    bool m_bToward = false;      // a push that brings its box nearer a goal to fill next
    bool m_bDetoursOnly = false; // within a group, fewest detours first, no turns by estimate
    // No advice at all: within a group, lowest estimate first, and no goal macros either.
    bool m_bEstimateOnly = false;
    // The groups' third feature: the boxes the man can push, the links between rooms that
    // boxes block, or both.
    bool m_bMovable = true;
    bool m_bLinks = false;
    // The groups' first feature: the goals filled in the packing order, not all goals filled.
    bool m_bInOrder = false;
    // Estimate by distances that keep to the packing order, where the options allow it.
    bool m_bPlan = true;
    // Where goal macros fill a goal next, those alone; and a group's turn lasts one position
    // more for each goal it has empty. The packing then takes few positions, and the groups
    // where boxes must still make way for one another want the time: XSokoban 23 falls in
    // 397,000 positions with the longer turns, in 709,000 with turns of one position.
    bool m_bGoalCuts = false;
};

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

class CStrongSearch
{
public:
    // earlier: what the searches before this one expanded and stored, counted on.
    CStrongSearch(const CStrongBoard& board, const CSearchLimits& limits,
                  const CStrongOptions& options, const CAdvice& advice, const CStrongResult& earlier,
                  CStrongDeadlocks& deadlocks);
    CStrongResult Run();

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
    const CSearchLimits& m_limits;
    const CStrongOptions& m_options;
    const CAdvice m_advice;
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
    std::map<uint32_t, CStrongOpenGroup> m_open;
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
    CStrongResult m_result;
};

CStrongSearch::CStrongSearch(const CStrongBoard& board, const CSearchLimits& limits,
                             const CStrongOptions& options, const CAdvice& advice,
                             const CStrongResult& earlier, CStrongDeadlocks& deadlocks)
    : m_board(board), m_limits(limits), m_options(options), m_advice(advice),
      m_bDetours(options.m_bDetours && !advice.m_bEstimateOnly),
      m_bMacros(options.m_bMacros && !advice.m_bEstimateOnly),
      m_nBoxes(static_cast<int>(board.Goals().size())), m_packing(board),
      m_bound(board, options.m_bPlan && advice.m_bPlan ? m_packing.PlanDistances() : board.PushDistances()),
      m_deadlocks(deadlocks), m_focus(board), m_pairs(board), m_rooms(board), m_macros(board),
      m_cuts(board), m_store(m_nBoxes), m_keys(board.Cells()),
      m_boxAt(board.Cells(), 0), m_reach(board.Cells(), 0), m_region(board.Cells(), 0),
      m_parentBoxes(m_nBoxes), m_childBoxes(m_nBoxes)
{
    m_result.m_nExpanded = earlier.m_nExpanded;
    m_result.m_nStored = earlier.m_nStored;
}

size_t CStrongSearch::Bytes() const
{
    return m_store.Bytes() + m_nOpenBytes + m_taken.capacity() / 8 +
           m_detours.capacity() * sizeof(uint16_t) + m_deadlocks.Bytes() + m_pairs.Bytes();
}

int CStrongSearch::FloodMan(int cell, std::vector<uint64_t>& mark, uint64_t stamp)
{
    return m_board.Flood(cell, m_boxAt, mark, stamp, m_queue);
}

// Walls on both sides across dir: a box here moves only along dir's axis.
bool CStrongSearch::IsCorridor(int cell, int dir) const
{
    const int across = m_board.Offset((dir + 1) % 4);
    return m_board.IsWall(cell + across) && m_board.IsWall(cell - across);
}

uint32_t CStrongSearch::Group(const std::vector<uint16_t>& boxes, const CRegion& region, int parts)
{
    if (!m_options.m_bFeatures)
        return 0;
    int filled = 0;
    if (m_advice.m_bInOrder)
        filled = m_packing.FilledInOrder(m_boxAt);
    else
        for (uint16_t goal : m_board.Goals())
            filled += m_boxAt[goal];
    int movable = 0;
    if (m_advice.m_bMovable)
        for (uint16_t box : boxes)
            for (int dir = 0; dir < 4; ++dir)
            {
                const int step = m_board.Offset(dir);
                if (region.marks[box - step] == region.stamp && !m_board.IsWall(box + step) &&
                    !m_boxAt[box + step] && !m_board.IsDead(box + step))
                {
                    ++movable;
                    break;
                }
            }
    int third = movable;
    if (m_advice.m_bLinks)
    {
        const int links = m_rooms.BlockedLinks(boxes);
        third = m_advice.m_bMovable ? std::min(links, 0xFF) << 8 | std::min(movable, 0xFF) : links;
    }
    return static_cast<uint32_t>(std::min(filled, 0xFF)) << 24 | static_cast<uint32_t>(std::min(parts, 0xFF)) << 16 |
           static_cast<uint32_t>(std::min(third, 0xFFFF));
}

int CStrongSearch::NextGoalDistance(int cell) const
{
    int nearest = DIST_INFINITE;
    for (int goal : m_nextGoalNumbers)
        nearest = std::min(nearest, m_board.PushDistance(goal, cell));
    return nearest;
}

void CStrongSearch::Open(uint32_t index, uint32_t group, int estimate, bool bSameBox, bool bAdvised)
{
    // Grown by doubling, as their capacity grows anyway, so that an opening seldom resizes.
    if (m_detours.size() <= index)
    {
        const size_t size = std::max<size_t>(index + 1, 2 * m_detours.size());
        m_detours.resize(size);
        m_taken.resize(size);
        m_alive.resize(size);
    }
    // The start, index 0, has no way behind it.
    if (index != 0 && m_bDetours)
    {
        const bool bJoins = PartsOf(group) < PartsOf(m_nLastGroup);
        // A box on its way is one move, however many pushes it takes, as the feature-space
        // search counts moves.
        const bool bCarried = m_advice.m_bCarry && bSameBox;
        const int detours = m_detours[m_nParent] + !(bAdvised || bJoins || bCarried);
        m_detours[index] = static_cast<uint16_t>(std::min(detours, 0xFFFF));
    }
    // Between equal estimates, go on with the box pushed last: a box on its way is better
    // taken all the way than left for another.
    const CStrongOpen entry{static_cast<uint32_t>(2 * estimate + !bSameBox), m_nSequence++, index, m_detours[index]};
    CStrongOpenGroup& open = m_open[group];
    // A search by detours alone never takes by estimate.
    if (!m_bDetours || !m_advice.m_bDetoursOnly)
    {
        open.m_byEstimate.push(entry);
        m_nOpenBytes += sizeof(CStrongOpen);
    }
    if (m_bDetours)
    {
        open.m_byDetours.push(entry);
        m_nOpenBytes += sizeof(CStrongOpen);
    }
    ++open.m_nWaiting;
}

bool CStrongSearch::IsCorralDead(uint32_t index)
{
    // The start has no push behind it, and a solved position is never opened.
    if (!m_options.m_bCorrals || index == 0 || m_alive[index])
        return false;
    PlaceBoxes(index);
    const bool bDead =
        m_deadlocks.corral.IsDeadlock(m_boxAt, m_parent.m_nBesideMan, m_parent.m_nTo, m_parent.m_nMan);
    if (bDead)
        Unload();
    m_alive[index] = !bDead;
    return bDead;
}

template <class Order>
bool CStrongSearch::SettleTop(CStrongOpenGroup& open, Order& order)
{
    for (; open.m_nWaiting; order.pop(), m_nOpenBytes -= sizeof(CStrongOpen))
    {
        // Each position waiting stands in every order the search takes by, so the order is not
        // empty.
        const uint32_t index = order.top().m_nIndex;
        if (m_taken[index])
            continue;
        if (!IsCorralDead(index))
            return true;
        m_taken[index] = true;
        --open.m_nWaiting;
    }
    return false;
}

uint32_t CStrongSearch::TakeNext()
{
    while (!m_open.empty())
    {
        auto group = m_nTakesLeft > 0 ? m_open.find(m_nLastGroup) : m_open.end();
        if (group != m_open.end())
            --m_nTakesLeft;
        else
        {
            group = m_open.upper_bound(m_nLastGroup);
            if (group == m_open.end())
                group = m_open.begin();
            m_nTakesLeft = m_advice.m_bGoalCuts ? m_nBoxes - FilledOf(group->first) : 0;
        }
        m_nLastGroup = group->first;
        CStrongOpenGroup& open = group->second;
        const auto settle = [&](bool bByDetours) {
            return bByDetours ? SettleTop(open, open.m_byDetours) : SettleTop(open, open.m_byEstimate);
        };
        // A position taken from one order is still in the other: the settling passes over it.
        const bool bByDetours = m_bDetours && open.m_bDetoursNext;
        uint32_t index = NO_POSITION;
        if (settle(bByDetours))
        {
            const auto popTop = [](auto& order) {
                const uint32_t top = order.top().m_nIndex;
                order.pop();
                return top;
            };
            index = bByDetours ? popTop(open.m_byDetours) : popTop(open.m_byEstimate);
            m_nOpenBytes -= sizeof(CStrongOpen);
            m_taken[index] = true;
            --open.m_nWaiting;
            if (!m_advice.m_bDetoursOnly)
            {
                open.m_bDetoursNext = !open.m_bDetoursNext;
                // A group whose last position alive is taken goes now, as though the dead had
                // never been opened, so that the group opened anew begins by detours again.
                if (m_bDetours)
                    settle(open.m_bDetoursNext);
            }
        }
        if (open.m_nWaiting == 0)
        {
            m_nOpenBytes -= (open.m_byDetours.size() + open.m_byEstimate.size()) * sizeof(CStrongOpen);
            m_open.erase(group);
        }
        if (index != NO_POSITION)
        {
            Load(index);
            return index;
        }
    }
    return NO_POSITION;
}

void CStrongSearch::PlaceBoxes(uint32_t index)
{
    if (m_nLoaded == index)
        return;
    if (m_nLoaded != NO_POSITION)
        Unload();
    m_nLoaded = index;
    m_nParent = index;
    m_parent = m_store.Node(index);
    std::copy_n(m_store.Boxes(index), m_nBoxes, m_parentBoxes.begin());
    for (uint16_t box : m_parentBoxes)
        m_boxAt[box] = 1;
}

void CStrongSearch::Load(uint32_t index)
{
    PlaceBoxes(index);
    m_cuts.Analyse(m_boxAt, m_parent.m_nMan, m_reach, ++m_nReachStamp);
}

void CStrongSearch::Unload()
{
    for (uint16_t box : m_parentBoxes)
        m_boxAt[box] = 0;
    m_nLoaded = NO_POSITION;
}

void CStrongSearch::Expand()
{
    // The base the children's estimates start from.
    m_bound.EstimateAt(m_nParent, m_parentBoxes.data(), m_parent.m_nParent, m_store.Boxes(m_parent.m_nParent));
    // A corral to open first leaves only the pushes into it. The goal macros stay: they are
    // tried beside the single pushes, so leaving them out would cost no solution, but measured
    // over the classic levels they pay their way here too.
    const bool bFocus = m_options.m_bFocus && m_focus.Find(m_boxAt, m_reach, m_nReachStamp);
    if (m_bMacros || m_advice.m_bToward)
        m_packing.NextGoals(m_boxAt, m_nextGoals);
    if (m_advice.m_bToward)
    {
        m_nextGoalNumbers.clear();
        const std::vector<uint16_t>& goals = m_board.Goals();
        for (uint16_t goal : m_nextGoals)
            m_nextGoalNumbers.push_back(
                static_cast<int>(std::lower_bound(goals.begin(), goals.end(), goal) - goals.begin()));
    }
    // A search by goal cuts is only ever one with goal macros on.
    const bool bCut = m_advice.m_bGoalCuts && TryMacros();
    for (size_t k = 0; k < m_parentBoxes.size() && m_nSolved < 0 && !bCut; ++k)
    {
        const int box = m_parentBoxes[k];
        for (int dir = 0; dir < 4 && m_nSolved < 0; ++dir)
        {
            const int step = m_board.Offset(dir);
            int to = box + step;
            if (m_reach[box - step] != m_nReachStamp || m_board.IsWall(to) || m_boxAt[to] ||
                m_board.IsDead(to) || (bFocus && !m_focus.Allows(box, dir)))
                continue;
            // In a straight one-wide corridor the box has nowhere to go but on: push it
            // through while the man follows it in the corridor.
            if (m_options.m_bTunnels)
                while (!m_board.IsGoal(to) && IsCorridor(to, dir) && IsCorridor(to - step, dir) &&
                       IsCorridor(to + step, dir) && !m_board.IsWall(to + step) &&
                       !m_boxAt[to + step] && !m_board.IsDead(to + step))
                    to += step;
            m_boxAt[box] = 0;
            m_boxAt[to] = 1;
            TryChild(box, to, to - step, dir);
            m_boxAt[to] = 0;
            m_boxAt[box] = 1;
        }
    }
    if (m_bMacros && m_nSolved < 0 && !m_advice.m_bGoalCuts)
        TryMacros();
    Unload();
}

bool CStrongSearch::TryMacros()
{
    const std::vector<CGoalMacro>& macros = m_macros.Find(m_boxAt, m_cuts, m_nextGoals, m_reach, m_nReachStamp);
    for (const CGoalMacro& macro : macros)
    {
        m_boxAt[macro.m_nBox] = 0;
        m_boxAt[macro.m_nGoal] = 1;
        TryChild(macro.m_nBox, macro.m_nGoal, macro.m_nGoal - m_board.Offset(macro.m_nLastDir),
                 MACRO_DIR + macro.m_nLastDir);
        m_boxAt[macro.m_nGoal] = 0;
        m_boxAt[macro.m_nBox] = 1;
        if (m_nSolved >= 0)
            break;
    }
    return !macros.empty();
}

void CStrongSearch::TryChild(int movedFrom, int movedTo, int manTo, int dir)
{
    // The tests below and the man's region take long enough to hide the fetch.
    const uint64_t key = m_keys.Moved(m_parent.m_nKey, movedFrom, movedTo);
    m_store.Prefetch(key);
    if (m_options.m_bFreeze && m_deadlocks.freeze.IsDeadlock(movedTo, m_boxAt))
        return;
    // The child's boxes in order: the parent's with one replaced and moved to its place.
    std::copy(m_parentBoxes.begin(), m_parentBoxes.end(), m_childBoxes.begin());
    auto slot = std::lower_bound(m_childBoxes.begin(), m_childBoxes.end(), movedFrom);
    const int movedBox = static_cast<int>(slot - m_childBoxes.begin());
    *slot = static_cast<uint16_t>(movedTo);
    while (slot != m_childBoxes.begin() && slot[-1] > slot[0])
    {
        std::iter_swap(slot - 1, slot);
        --slot;
    }
    while (slot + 1 != m_childBoxes.end() && slot[1] < slot[0])
    {
        std::iter_swap(slot + 1, slot);
        ++slot;
    }
    if (m_options.m_bPairs && m_pairs.IsDeadlock(movedTo, manTo, m_childBoxes))
        return;
    // Only a box frozen by this push can shut goals off: one that stays free never does, and
    // a push can freeze others only by freezing the box it moves.
    if (m_options.m_bSealed && m_board.IsGoal(movedTo) && m_deadlocks.freeze.IsFrozen(movedTo, m_boxAt) &&
        m_deadlocks.sealed.IsDeadlock(m_boxAt, m_childBoxes))
        return;
    // A push changes the man's region only round the box: the parent's flood, edited there,
    // spares a flood of his whole region. A push on through a tunnel leaves the man behind the
    // box on the free straight way back to where it stood, so his region is the same as though
    // he stood there. A goal macro's man may have walked over the goal: only a flood tells.
    if (dir >= MACRO_DIR)
    {
        const int man = FloodMan(manTo, m_region, ++m_nRegionStamp);
        AddChild(key, movedFrom, movedTo, dir, movedBox, {m_region, m_nRegionStamp, man});
        return;
    }
    const int man = EditRegion(movedFrom, movedTo);
    AddChild(key, movedFrom, movedTo, dir, movedBox, {m_reach, m_nReachStamp, man});
    UndoRegionEdits();
}

int CStrongSearch::EditRegion(int from, int to)
{
    const bool bToInRegion = m_reach[to] == m_nReachStamp;
    m_regionEdits.clear();
    EditReach(to, 0);
    EditReach(from, m_nReachStamp);
    // The smallest of the cells the region gains: from, and the parts joined through it.
    int gained = from;
    // The parts of the old region that from touches, with `to` blocked, by their cut-cell
    // labels. A part he was shut out of that from touches joins his region; its flood must
    // not pass through from into the old region.
    int labels[4], count = 0;
    m_boxAt[from] = 1;
    for (int dir = 0; dir < 4; ++dir)
    {
        const int next = from + m_board.Offset(dir);
        if (m_board.IsWall(next) || m_boxAt[next])
            continue;
        if (m_reach[next] == m_nReachStamp)
        {
            if (bToInRegion)
                labels[count++] = m_cuts.Part(to, next);
            continue;
        }
        gained = std::min(gained, FloodMan(next, m_region, ++m_nRegionStamp));
        for (int cell : m_queue)
            EditReach(cell, m_nReachStamp);
    }
    // A part of the old region that only `to` joined to the rest is cut off.
    for (int dir = 0; bToInRegion && dir < 4; ++dir)
    {
        const int next = to + m_board.Offset(dir);
        if (m_board.IsWall(next) || m_boxAt[next] || m_reach[next] != m_nReachStamp ||
            std::find(labels, labels + count, m_cuts.Part(to, next)) != labels + count)
            continue;
        FloodMan(next, m_region, ++m_nRegionStamp);
        for (int cell : m_queue)
            EditReach(cell, 0);
    }
    m_boxAt[from] = 0;
    // No cell below the old region's smallest was in it. Where `to` or a part cut off took
    // that cell, the first cell past it still in the region is the smallest the region kept.
    int kept = m_parent.m_nMan;
    while (kept < gained && m_reach[kept] != m_nReachStamp)
        ++kept;
    return std::min(kept, gained);
}

void CStrongSearch::EditReach(int cell, uint64_t mark)
{
    m_regionEdits.emplace_back(cell, m_reach[cell]);
    m_reach[cell] = mark;
}

void CStrongSearch::UndoRegionEdits()
{
    for (auto edit = m_regionEdits.rbegin(); edit != m_regionEdits.rend(); ++edit)
        m_reach[edit->first] = edit->second;
}

void CStrongSearch::AddChild(uint64_t key, int movedFrom, int movedTo, int dir, int movedBox,
                             const CRegion& region)
{
    const int man = region.man;
    if (m_store.Find(key, m_childBoxes.data(), static_cast<uint16_t>(man)) >= 0)
        return;
    const bool bSolved = std::all_of(m_childBoxes.begin(), m_childBoxes.end(),
                                     [this](uint16_t box) { return m_board.IsGoal(box); });
    const int estimate = bSolved ? 0 : m_bound.EstimateMoved(movedBox, movedTo);
    unsigned besideMan = 0;
    for (int side = 0; side < 4; ++side)
        besideMan |= unsigned(region.marks[movedTo + m_board.Offset(side)] == region.stamp) << side;
    const CStrongNode node{key,
                           m_nParent,
                           static_cast<uint16_t>(man),
                           static_cast<uint16_t>(movedFrom),
                           static_cast<uint16_t>(movedTo),
                           static_cast<uint8_t>(dir),
                           static_cast<uint8_t>(besideMan)};
    // A dead position is stored too, so that meeting it again costs no estimate.
    const uint32_t index = m_store.Add(node, m_childBoxes.data());
    if (bSolved)
        m_nSolved = index;
    else if (estimate >= 0)
    {
        const bool bToward = m_advice.m_bToward && dir < MACRO_DIR &&
                             NextGoalDistance(movedTo) < NextGoalDistance(movedFrom);
        Open(index, Group(m_childBoxes, region, m_cuts.PartsAfterMove(movedFrom, movedTo)), estimate,
             movedFrom == m_parent.m_nTo, dir >= MACRO_DIR || bToward);
    }
}

std::vector<CSinglePush> CStrongSearch::SinglePushes(const CStrongNode& node, int man)
{
    if (node.m_nDir >= MACRO_DIR)
    {
        // A goal macro: found again from the same position, it takes the same way.
        m_cuts.Analyse(m_boxAt, man, m_reach, ++m_nReachStamp);
        m_packing.NextGoals(m_boxAt, m_nextGoals);
        m_macros.Find(m_boxAt, m_cuts, m_nextGoals, m_reach, m_nReachStamp);
        return m_macros.Pushes(node.m_nFrom);
    }
    std::vector<CSinglePush> pushes;
    for (int cell = node.m_nFrom; cell != node.m_nTo; cell += m_board.Offset(node.m_nDir))
        pushes.push_back({static_cast<uint16_t>(cell), node.m_nDir});
    return pushes;
}

CStepChain CStrongSearch::Reconstruct(uint32_t index)
{
    std::vector<uint32_t> path;
    for (uint32_t at = index; m_store.Node(at).m_nParent != at; at = m_store.Node(at).m_nParent)
        path.push_back(at);
    std::reverse(path.begin(), path.end());

    const uint16_t* start = m_store.Boxes(0);
    for (int k = 0; k < m_nBoxes; ++k)
        m_boxAt[start[k]] = 1;
    CStrongWalker walker(m_board, m_boxAt, m_board.StartMan());
    bool bWalked = true;
    for (size_t k = 0; k < path.size() && bWalked; ++k)
        for (const CSinglePush& push : SinglePushes(m_store.Node(path[k]), walker.Man()))
            if (!walker.Push(push))
            {
                bWalked = false;
                break;
            }
    std::fill(m_boxAt.begin(), m_boxAt.end(), 0);
    return bWalked ? walker.Chain() : CStepChain();
}

CStrongResult CStrongSearch::Run()
{
    std::vector<uint16_t> boxes = m_board.StartBoxes();
    std::sort(boxes.begin(), boxes.end());
    if (std::all_of(boxes.begin(), boxes.end(), [this](uint16_t box) { return m_board.IsGoal(box); }))
        return std::move(m_result);
    for (uint16_t box : boxes)
        m_boxAt[box] = 1;
    const int man = FloodMan(m_board.StartMan(), m_region, ++m_nRegionStamp);
    for (uint16_t box : boxes)
        m_boxAt[box] = 0;
    const int estimate = m_bound.Estimate(boxes.data());
    if (estimate < 0)
        return std::move(m_result);
    uint64_t key = 0;
    for (uint16_t box : boxes)
        key ^= m_keys.Box(box);
    m_store.Add({key, 0, static_cast<uint16_t>(man), 0, 0, 0, 0}, boxes.data());
    for (uint16_t box : boxes)
        m_boxAt[box] = 1;
    m_cuts.Analyse(m_boxAt, man, m_region, ++m_nRegionStamp);
    Open(0, Group(boxes, {m_region, m_nRegionStamp, man}, m_cuts.Parts()), estimate, true, false);
    for (uint16_t box : boxes)
        m_boxAt[box] = 0;
    while (m_nSolved < 0 && TakeNext() != NO_POSITION &&
           !ShouldStrongSearchStop(m_limits, m_result, m_store.Size(), Bytes()))
    {
        ++m_result.m_nExpanded;
        Expand();
    }
    m_result.m_nStored += m_store.Size();
    if (m_nSolved >= 0)
        m_result.m_chain = Reconstruct(static_cast<uint32_t>(m_nSolved));
    return std::move(m_result);
}
} // namespace

CStrongResult SolveStrong(const uint8_t* board, int8_t rows, int8_t cols,
                          const CSearchLimits& limits, const CStrongOptions& options)
{
    const CStrongBoard analysed(board, rows, cols);
    if (!analysed.IsWellFormed())
        return {};
    // The searches in turn, each begun anew and given its positions; the last takes the rest.
    // Advice counts only where detours order the search.
    struct CTurn
    {
        CAdvice advice;
        uint64_t nodes;
        bool bPulls = false;     // the search backwards from the solved position instead
        bool bByFeatures = false; // that search in groups of like features
    };
    std::vector<CTurn> turns;
    if (!options.m_bCarry || !options.m_bDetours)
        turns.push_back({{}, 0});
    else
    {
        if (options.m_nFirstSearchNodes)
            turns.push_back({{}, options.m_nFirstSearchNodes});
        if (options.m_bPullFeatures && options.m_nPullFeatureNodes && analysed.GoalsSplitFloor())
            turns.push_back({{}, options.m_nPullFeatureNodes, true, true});
        if (options.m_bInOrder && options.m_nInOrderNodes)
            turns.push_back({{.m_bCarry = true, .m_bLinks = options.m_bRooms, .m_bInOrder = true},
                             options.m_nInOrderNodes});
        if (options.m_bEstimate && options.m_nEstimateNodes)
            turns.push_back({{.m_bEstimateOnly = true, .m_bMovable = !options.m_bRooms, .m_bLinks = options.m_bRooms},
                             options.m_nEstimateNodes});
        if (options.m_bPulls && options.m_nPullNodes)
            turns.push_back({{}, options.m_nPullNodes, true});
        const size_t main = turns.size();
        turns.push_back({{.m_bCarry = true, .m_bDetoursOnly = options.m_bProbes, .m_bInOrder = options.m_bInOrder},
                         options.m_nMainSearchNodes});
        if (options.m_bProbes && options.m_nProbeNodes)
            turns.push_back({{.m_bCarry = true, .m_bToward = true}, options.m_nProbeNodes});
        if (options.m_bProbes && options.m_nPlainProbeNodes)
            turns.push_back({{.m_bCarry = true, .m_bToward = true, .m_bDetoursOnly = true, .m_bPlan = false},
                             options.m_nPlainProbeNodes});
        // Grouped by the goals filled and the parts of the floor alone: split further by the
        // boxes free to move, the part left to solve takes too many turns (XSokoban 23 does not
        // fall in 2 million positions).
        if (options.m_bGoalCuts && options.m_bMacros && options.m_nGoalCutNodes)
            turns.push_back({{.m_bCarry = true, .m_bDetoursOnly = true, .m_bMovable = false, .m_bGoalCuts = true},
                             options.m_nGoalCutNodes});
        // Where searches follow it, the main search takes the rest, begun anew: alone, it solves
        // far more classic levels in a fixed time than the plain probe, and but one fewer than
        // the search in order.
        if (turns.size() > main + 1)
            turns.push_back(turns[main]);
    }
    CStrongDeadlocks deadlocks(analysed);
    CStrongResult result;
    for (size_t turn = 0;; ++turn)
    {
        const CTurn& search = turns[turn];
        CSearchLimits turnLimits = limits;
        const uint64_t end = result.m_nExpanded + search.nodes;
        const bool bHandsOver =
            turn + 1 < turns.size() && (!limits.m_nMaxNodes || end < limits.m_nMaxNodes);
        if (bHandsOver)
            turnLimits.m_nMaxNodes = end;
        // The search backwards asks no deadlock test, but what the tests keep for the searches
        // after it holds its memory meanwhile.
        if (search.bPulls && turnLimits.m_nMaxBytes)
            turnLimits.m_nMaxBytes -= std::min<size_t>(turnLimits.m_nMaxBytes - 1, deadlocks.Bytes());
        result = search.bPulls
                     ? SearchByPulls(analysed, turnLimits, result, search.bByFeatures)
                     : CStrongSearch(analysed, turnLimits, options, search.advice, result, deadlocks).Run();
        // Only a turn's own node budget hands over; a solution, a proof that there is none, a
        // cancel or the memory budget ends the whole. A search by goal cuts that runs out of
        // positions has proved nothing, and one of the main search always follows it.
        const bool bRanOut = !result.m_chain && result.m_eStopReason == EStopReason::None;
        if (search.advice.m_bGoalCuts && bRanOut)
            continue;
        if (!bHandsOver || result.m_chain || result.m_eStopReason != EStopReason::Budget ||
            result.m_nExpanded < end)
            return result;
    }
}
