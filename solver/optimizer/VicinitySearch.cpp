#include "optimizer/VicinitySearch.h"

#include <algorithm>
#include <functional>

CVicinitySearch::CVicinitySearch(const CStrongBoard& board, EOptimizeMetric metric)
    : m_board(board), m_metric(metric), m_walk(board), m_boxAt(board.Cells(), 0)
{
}

size_t CVicinitySearch::Bytes() const
{
    return m_pStates->Bytes() + m_cost.size() * (sizeof(uint64_t) + sizeof(uint32_t) + 2) +
           m_queue.capacity() * sizeof(CQueued);
}

void CVicinitySearch::Reach(uint64_t key, const uint16_t* boxes, int man, uint64_t cost, uint32_t parent,
                            int dir)
{
    int64_t state = m_pStates->Find(key, boxes, static_cast<uint16_t>(man));
    if (state < 0)
    {
        state = m_pStates->Add(CStrongNode{key, 0, static_cast<uint16_t>(man), 0, 0, 0, 0}, boxes);
        m_cost.push_back(cost);
        m_parent.push_back(parent);
        m_dir.push_back(static_cast<uint8_t>(dir));
        m_done.push_back(0);
    }
    else if (m_done[state] || m_cost[state] <= cost)
        return;
    m_cost[state] = cost;
    m_parent[state] = parent;
    m_dir[state] = static_cast<uint8_t>(dir);
    m_queue.push_back({cost, static_cast<uint32_t>(state)});
    std::push_heap(m_queue.begin(), m_queue.end(), std::greater<>());
}

bool CVicinitySearch::Run(const CVicinity& vicinity, const CPushLine& line, int from, int to, CStopRule& stop,
                          std::vector<CSinglePush>& pushes, uint64_t& cost)
{
    const int nBoxes = int(m_board.StartBoxes().size());
    const CStrongKeys& keys = vicinity.Keys();
    m_pStates = std::make_unique<CStrongStore>(nBoxes);
    m_cost.clear();
    m_parent.clear();
    m_dir.clear();
    m_done.clear();
    m_queue.clear();

    auto keyOf = [&](const uint16_t* boxes) {
        uint64_t key = 0;
        for (int box = 0; box < nBoxes; ++box)
            key ^= keys.Box(boxes[box]);
        return key;
    };
    const uint16_t* goalBoxes = line.Boxes(to);
    const uint64_t goalKey = keyOf(goalBoxes);
    // At the end of the line nothing follows that needs the man on his cell.
    const bool bAnyMan = to == line.Positions() - 1;
    Reach(keyOf(line.Boxes(from)), line.Boxes(from), line.Man(from), 0, 0, 0);
    std::vector<uint16_t> boxes(nBoxes), moved(nBoxes);
    while (!m_queue.empty())
    {
        std::pop_heap(m_queue.begin(), m_queue.end(), std::greater<>());
        const CQueued top = m_queue.back();
        m_queue.pop_back();
        const uint32_t state = top.m_nState;
        if (m_done[state] || m_cost[state] != top.m_nCost)
            continue;
        m_done[state] = 1;
        const CStrongNode& node = m_pStates->Node(state);
        const int man = node.m_nMan;
        const uint64_t key = node.m_nKey;
        std::copy(m_pStates->Boxes(state), m_pStates->Boxes(state) + nBoxes, boxes.begin());
        if (key == goalKey && (man == line.Man(to) || bAnyMan) && std::equal(boxes.begin(), boxes.end(), goalBoxes))
        {
            cost = top.m_nCost;
            pushes.clear();
            for (uint32_t at = state; at != 0; at = m_parent[at])
                pushes.push_back({m_pStates->Node(at).m_nMan, m_dir[at]});
            std::reverse(pushes.begin(), pushes.end());
            return true;
        }
        if ((++m_nExpanded & 0xFF) == 0 && stop.ShouldStop(m_nExpanded, m_pStates->Size(), Bytes() + vicinity.Bytes()))
            return false;
        for (uint16_t cell : boxes)
            m_boxAt[cell] = 1;
        m_walk.Fill(man, m_boxAt);
        for (int box = 0; box < nBoxes; ++box)
        {
            const int cell = boxes[box];
            for (int dir = 0; dir < 4; ++dir)
            {
                const int step = m_board.Offset(dir);
                const int walk = m_walk.At(cell - step);
                const int target = cell + step;
                if (walk < 0 || m_board.IsWall(target) || m_boxAt[target] || m_board.IsDead(target))
                    continue;
                moved = boxes;
                MoveBox(moved.data(), nBoxes, cell, target);
                const uint64_t movedKey = keys.Moved(key, cell, target);
                if (!vicinity.Holds(movedKey, moved.data()))
                    continue;
                const uint64_t stepCost = m_metric == EOptimizeMetric::Moves
                                               ? (uint64_t(walk + 1) << 32) | 1
                                               : (uint64_t(1) << 32) | uint64_t(walk + 1);
                Reach(movedKey, moved.data(), cell, top.m_nCost + stepCost, state, dir);
            }
        }
        for (uint16_t cell : boxes)
            m_boxAt[cell] = 0;
    }
    return false;
}
