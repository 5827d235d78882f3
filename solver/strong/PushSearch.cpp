#include "strong/PushSearch.h"

#include <algorithm>

#include "Cells.h"
#include "strong/BoxMarks.h"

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

} // namespace


CStrongPushSearch::CStrongPushSearch(const CStrongBoard& board, const CSearchLimits& limits,
                                     const CStrongTechniques& options, const CStrongAdvice& advice,
                                     CSolveResult earlier, CStrongDeadlocks& deadlocks)
    : m_board(board), m_stop(limits), m_options(options), m_advice(advice),
      m_bDetours(options.m_bDetours && !advice.m_bEstimateOnly),
      m_bMacros(options.m_bMacros && !advice.m_bEstimateOnly),
      m_nBoxes(static_cast<int>(board.Goals().size())), m_packing(board),
      m_bound(board, options.m_bPlan && advice.m_bPlan ? m_packing.PlanDistances() : board.PushDistances()),
      m_deadlocks(deadlocks), m_focus(board), m_pairs(board), m_rooms(board), m_macros(board),
      m_cuts(board), m_store(m_nBoxes), m_keys(board.Cells()),
      m_boxAt(board.Cells(), 0), m_reach(board.Cells(), 0), m_region(board.Cells(), 0),
      m_parentBoxes(m_nBoxes), m_childBoxes(m_nBoxes), m_result(std::move(earlier))
{
    // Why the search before stopped is not why this one will.
    m_result.m_eStopReason = EStopReason::None;
}

size_t CStrongPushSearch::Bytes() const
{
    return m_store.Bytes() + m_nOpenBytes + m_taken.capacity() / 8 +
           m_detours.capacity() * sizeof(uint16_t) + m_deadlocks.Bytes() + m_pairs.Bytes();
}

int CStrongPushSearch::FloodMan(int cell, std::vector<uint64_t>& mark, uint64_t stamp)
{
    return m_board.Flood(cell, m_boxAt, mark, stamp, m_queue);
}

// Walls on both sides across dir: a box here moves only along dir's axis.
bool CStrongPushSearch::IsCorridor(int cell, int dir) const
{
    const int across = m_board.Offset((dir + 1) % 4);
    return m_board.IsWall(cell + across) && m_board.IsWall(cell - across);
}

uint32_t CStrongPushSearch::Group(const std::vector<uint16_t>& boxes, const CRegion& region, int parts)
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

int CStrongPushSearch::NextGoalDistance(int cell) const
{
    int nearest = DIST_INFINITE;
    for (int goal : m_nextGoalNumbers)
        nearest = std::min(nearest, m_board.PushDistance(goal, cell));
    return nearest;
}

void CStrongPushSearch::Open(uint32_t index, uint32_t group, int estimate, bool bSameBox, bool bAdvised)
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

bool CStrongPushSearch::IsCorralDead(uint32_t index)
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
bool CStrongPushSearch::SettleTop(CStrongOpenGroup& open, Order& order)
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

uint32_t CStrongPushSearch::TakeNext()
{
    while (!m_open.empty())
    {
        auto group = m_nTakesLeft > 0 ? m_open.find(m_nLastGroup) : m_open.end();
        if (group != m_open.end())
            --m_nTakesLeft;
        else
        {
            group = NextGroup(m_open, m_nLastGroup);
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
            m_nOpenBytes -= open.Bytes();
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

void CStrongPushSearch::PlaceBoxes(uint32_t index)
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

void CStrongPushSearch::Load(uint32_t index)
{
    PlaceBoxes(index);
    m_cuts.Analyse(m_boxAt, m_parent.m_nMan, m_reach, ++m_nReachStamp);
}

void CStrongPushSearch::Unload()
{
    for (uint16_t box : m_parentBoxes)
        m_boxAt[box] = 0;
    m_nLoaded = NO_POSITION;
}

void CStrongPushSearch::Expand()
{
    // The base the children's estimates start from.
    m_bound.EstimateAt(m_nParent, m_parentBoxes.data(), m_parent.m_nParent, m_store.Boxes(m_parent.m_nParent));
    // A corral to open first leaves only the pushes into it. The goal macros stay: they are
    // tried beside the single pushes, so leaving them out would cost no solution, but measured
    // over the classic levels they pay their way here too.
    const bool bFocus = m_options.m_bFocus && m_focus.Find(m_boxAt, m_reach, m_nReachStamp);
    if (m_bMacros || m_advice.m_bToward || m_advice.m_bGoalCuts)
        m_packing.NextGoals(m_boxAt, m_nextGoals);
    if (m_advice.m_bToward)
    {
        m_nextGoalNumbers.clear();
        const std::vector<uint16_t>& goals = m_board.Goals();
        for (uint16_t goal : m_nextGoals)
            m_nextGoalNumbers.push_back(
                static_cast<int>(std::lower_bound(goals.begin(), goals.end(), goal) - goals.begin()));
    }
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
            const CStrongBoxMove move(m_boxAt, box, to);
            TryChild(box, to, to - step, dir);
        }
    }
    if (m_bMacros && m_nSolved < 0 && !m_advice.m_bGoalCuts)
        TryMacros();
    Unload();
}

bool CStrongPushSearch::TryMacros()
{
    const std::vector<CGoalMacro>& macros = m_macros.Find(m_boxAt, m_cuts, m_nextGoals, m_reach, m_nReachStamp);
    for (const CGoalMacro& macro : macros)
    {
        {
            const CStrongBoxMove move(m_boxAt, macro.m_nBox, macro.m_nGoal);
            TryChild(macro.m_nBox, macro.m_nGoal, macro.m_nGoal - m_board.Offset(macro.m_nLastDir),
                     MACRO_DIR + macro.m_nLastDir);
        }
        if (m_nSolved >= 0)
            break;
    }
    return !macros.empty();
}

void CStrongPushSearch::TryChild(int movedFrom, int movedTo, int manTo, int dir)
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

int CStrongPushSearch::EditRegion(int from, int to)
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
    {
        // from is free again, but the floods of the parts beside it must not pass through it.
        const uint16_t blocked[] = {static_cast<uint16_t>(from)};
        const CStrongPlacedBoxes block(m_boxAt, blocked);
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
    }
    // No cell below the old region's smallest was in it. Where `to` or a part cut off took
    // that cell, the first cell past it still in the region is the smallest the region kept.
    int kept = m_parent.m_nMan;
    while (kept < gained && m_reach[kept] != m_nReachStamp)
        ++kept;
    return std::min(kept, gained);
}

void CStrongPushSearch::EditReach(int cell, uint64_t mark)
{
    m_regionEdits.emplace_back(cell, m_reach[cell]);
    m_reach[cell] = mark;
}

void CStrongPushSearch::UndoRegionEdits()
{
    for (auto edit = m_regionEdits.rbegin(); edit != m_regionEdits.rend(); ++edit)
        m_reach[edit->first] = edit->second;
}

void CStrongPushSearch::AddChild(uint64_t key, int movedFrom, int movedTo, int dir, int movedBox,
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

std::vector<CSinglePush> CStrongPushSearch::SinglePushes(const CStrongNode& node, int man)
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

CStepChain CStrongPushSearch::Reconstruct(uint32_t index)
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

CSolveResult CStrongPushSearch::Run()
{
    std::vector<uint16_t> boxes = m_board.StartBoxes();
    std::sort(boxes.begin(), boxes.end());
    if (std::all_of(boxes.begin(), boxes.end(), [this](uint16_t box) { return m_board.IsGoal(box); }))
        return std::move(m_result);
    {
        const CStrongPlacedBoxes placed(m_boxAt, boxes);
        const int man = FloodMan(m_board.StartMan(), m_region, ++m_nRegionStamp);
        const int estimate = m_bound.Estimate(boxes.data());
        if (estimate < 0)
            return std::move(m_result);
        uint64_t key = 0;
        for (uint16_t box : boxes)
            key ^= m_keys.Box(box);
        m_store.Add({key, 0, static_cast<uint16_t>(man), 0, 0, 0, 0}, boxes.data());
        m_cuts.Analyse(m_boxAt, man, m_region, ++m_nRegionStamp);
        Open(0, Group(boxes, {m_region, m_nRegionStamp, man}, m_cuts.Parts()), estimate, true, false);
    }
    while (m_nSolved < 0 && TakeNext() != NO_POSITION &&
           !m_stop.ShouldStop(m_result.m_nExpanded, m_result.m_nStored + m_store.Size(), Bytes()))
    {
        ++m_result.m_nExpanded;
        Expand();
    }
    m_result.m_eStopReason = m_stop.Reason();
    m_result.m_nStored += m_store.Size();
    m_result.m_nPeakBytes = std::max<uint64_t>(m_result.m_nPeakBytes, Bytes());
    if (m_nSolved >= 0)
        m_result.m_steps = Reconstruct(static_cast<uint32_t>(m_nSolved));
    return std::move(m_result);
}
