/*
 * Finds the fewest pushes, or the fewest moves of the man, that bring all boxes onto goals, by
 * exhaustive breadth-first search. CLevelBoard turns the level into flat arrays, and CStateTable
 * stores each state once and doubles as the queue. A search copies a state out of the table, puts
 * its boxes on the board, inserts the successors, and takes the boxes off again. States are
 * expanded in order of depth, so the first solved successor has the least cost. Neighbour lookups
 * are not range-checked: man, boxes and goals must lie inside a closed wall.
 */
#include "BfsOracle.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Cells.h"

namespace
{

using Cell = uint16_t;

// Set of fixed-width keys, kept in insertion order so that it doubles as the BFS queue.
class CStateTable
{
public:
    // The number of slots must be a power of two, as Find masks the hash with size - 1; Grow keeps
    // this by doubling.
    explicit CStateTable(int width) : m_nWidth(width), m_slots(1 << 12, 0) {}

    size_t Size() const { return m_nCount; }
    // The pointer goes stale when Insert makes m_keys reallocate, which is why the searches copy
    // the key before they expand it.
    const Cell* Key(size_t index) const { return &m_keys[index * m_nWidth]; }

    // Returns true when key was not there yet.
    bool Insert(const Cell* key)
    {
        // Keeps the table at most half full, so the probing in Find meets an empty slot and ends.
        // With 4096 slots it grows once 2048 keys are held. It has to happen before Find, because
        // growing changes the slot numbers.
        if ((m_nCount + 1) * 2 > m_slots.size())
            Grow();
        size_t slot = Find(key);
        if (m_slots[slot])
            return false;
        m_keys.insert(m_keys.end(), key, key + m_nWidth);
        m_slots[slot] = static_cast<uint32_t>(++m_nCount);
        return true;
    }

private:
    // Multiplication carries differences upwards only, so the last shift folds high bits into the
    // low ones that the mask in Find keeps.
    uint64_t Hash(const Cell* key) const
    {
        uint64_t hash = 1469598103934665603ull;
        for (int i = 0; i < m_nWidth; ++i)
            hash = (hash ^ key[i]) * 1099511628211ull;
        return hash ^ (hash >> 29);
    }

    // The slot that holds key, or the empty slot where it belongs.
    size_t Find(const Cell* key) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask)
        {
            const uint32_t entry = m_slots[slot];
            if (!entry || std::equal(key, key + m_nWidth, Key(entry - 1)))
                return slot;
        }
    }

    // Rebuilds the slots alone. Keys keep their index, so the position of a running search in the
    // queue stays valid.
    void Grow()
    {
        m_slots.assign(m_slots.size() * 2, 0);
        for (size_t index = 0; index < m_nCount; ++index)
            m_slots[Find(Key(index))] = static_cast<uint32_t>(index + 1);
    }

    int m_nWidth;
    size_t m_nCount = 0;
    std::vector<Cell> m_keys;
    std::vector<uint32_t> m_slots; // 0 empty, else index + 1
};

// The fixed part of a level, the start position and the dead squares.
class CLevelBoard
{
public:
    explicit CLevelBoard(const CTestBoard& level)
        : m_nCells(level.m_nRows * level.m_nCols),
          m_offsets{-level.m_nCols, 1, level.m_nCols, -1},
          m_wall(m_nCells), m_goal(m_nCells), m_dead(m_nCells, 1), m_box(m_nCells, 0),
          m_stamp(m_nCells, 0)
    {
        for (int cell = 0; cell < m_nCells; ++cell)
        {
            const uint8_t code = level.m_cells[cell];
            // A wall is compared as a whole value, while goal, box and man are tested as bits,
            // since one cell can hold a goal together with a box or the man.
            m_wall[cell] = code == CELL_WALL;
            m_goal[cell] = (code & CELL_GOAL) != 0;
            if (code & CELL_BOX)
                m_startBoxes.push_back(static_cast<Cell>(cell));
            if (code & CELL_MAN)
                m_nStartMan = static_cast<Cell>(cell);
        }
        MarkLiveSquares();
    }

    // Has to be declared before the vectors: members are initialised in order of declaration, and
    // their sizes come from it.
    int m_nCells;
    int m_offsets[4];
    std::vector<uint8_t> m_wall, m_goal, m_dead;
    // All zero between two states; the searches set the boxes of a state and clear them with the
    // same list.
    std::vector<uint8_t> m_box; // boxes of the state under expansion
    std::vector<Cell> m_startBoxes; // in cell order, as every key holds them
    Cell m_nStartMan = 0;

    bool IsFree(int cell) const { return !m_wall[cell] && !m_box[cell]; }

    void PutBoxes(const Cell* boxes, int count, uint8_t value)
    {
        for (int i = 0; i < count; ++i)
            m_box[boxes[i]] = value;
    }

    bool AllOnGoals(const Cell* boxes, int count) const
    {
        for (int i = 0; i < count; ++i)
            if (!m_goal[boxes[i]])
                return false;
        return true;
    }

    // Flood fill of the man's reach through cells free of walls and boxes; afterwards
    // IsReached tells the reached cells. Returns the smallest reached cell.
    Cell FillReach(Cell from)
    {
        // A new stamp makes the marks of earlier fills stale without clearing the array. The first
        // fill uses 1, so the initial zeros count as unreached.
        ++m_nStampNow;
        m_stack.assign(1, from);
        m_stamp[from] = m_nStampNow;
        Cell least = from;
        while (!m_stack.empty())
        {
            const Cell cell = m_stack.back();
            m_stack.pop_back();
            least = std::min(least, cell);
            for (int offset : m_offsets)
            {
                const int next = cell + offset;
                if (m_stamp[next] != m_nStampNow && IsFree(next))
                {
                    m_stamp[next] = m_nStampNow;
                    m_stack.push_back(static_cast<Cell>(next));
                }
            }
        }
        return least;
    }

    bool IsReached(int cell) const { return m_stamp[cell] == m_nStampNow; }

private:
    // A box can reach a goal from a cell when some chain of pulls leads there from a goal:
    // pulling needs the cell the box comes to and the cell the man steps back to to be no walls.
    void MarkLiveSquares()
    {
        std::vector<int> queue;
        for (int cell = 0; cell < m_nCells; ++cell)
            if (m_goal[cell])
            {
                m_dead[cell] = 0;
                queue.push_back(cell);
            }
        for (size_t head = 0; head < queue.size(); ++head)
            for (int offset : m_offsets)
            {
                const int from = queue[head] - offset;
                // The order of the tests matters: the cell beyond is looked up only once from is
                // known to be no wall, which keeps the index inside the level. The dead mark also
                // serves as the visited mark. Other boxes are ignored, so a square left dead is
                // dead in every position.
                if (m_dead[from] && !m_wall[from] && !m_wall[from - offset])
                {
                    m_dead[from] = 0;
                    queue.push_back(from);
                }
            }
    }

    std::vector<uint32_t> m_stamp;
    uint32_t m_nStampNow = 0;
    std::vector<Cell> m_stack;
};

// Copies boxes (sorted) with box index moved to cell to, keeping the copy sorted.
void MoveBox(const Cell* boxes, int count, int index, Cell to, Cell* out)
{
    std::copy(boxes, boxes + count, out);
    out[index] = to;
    // One element at most is out of order, so at most one of the two loops moves it. Moving 5 to
    // 11 in {5, 9, 14} gives {11, 9, 14} and then {9, 11, 14}. Boxes are interchangeable, and
    // sorting gives equal sets the same key.
    while (index > 0 && out[index - 1] > out[index])
    {
        std::swap(out[index - 1], out[index]);
        --index;
    }
    while (index + 1 < count && out[index + 1] < out[index])
    {
        std::swap(out[index + 1], out[index]);
        ++index;
    }
}

COracleResult Result(EOracleOutcome outcome, int cost, const CStateTable& table)
{
    return {outcome, cost, table.Size()};
}

} // namespace

// A state is the sorted boxes plus the smallest cell the man can reach. Walking is free here, so
// all his places within one region share a key.
COracleResult FewestPushesByBfs(const CTestBoard& level, size_t maxStates)
{
    CLevelBoard board(level);
    const int count = static_cast<int>(board.m_startBoxes.size());
    CStateTable table(count + 1);
    std::vector<Cell> current(count + 1), next(count + 1);

    current[0] = board.m_nStartMan;
    std::copy(board.m_startBoxes.begin(), board.m_startBoxes.end(), current.begin() + 1);
    if (board.AllOnGoals(&current[1], count))
        return Result(EOracleOutcome::Solved, 0, table);
    board.PutBoxes(&current[1], count, 1);
    // The boxes must be on the board during the fill, since they bound the man's region.
    current[0] = board.FillReach(current[0]);
    board.PutBoxes(&current[1], count, 0);
    table.Insert(current.data());

    std::vector<uint8_t> reach(board.m_nCells);
    int depth = 0;
    size_t layerEnd = 1;
    for (size_t index = 0; index < table.Size(); ++index)
    {
        // When index reaches layerEnd, the previous depth is fully expanded and the table ends
        // with the next one. If the start adds three states, index 1 begins depth 1 and layerEnd
        // becomes 4.
        if (index == layerEnd)
        {
            ++depth;
            layerEnd = table.Size();
        }
        std::copy(table.Key(index), table.Key(index) + count + 1, current.begin());
        const Cell* boxes = &current[1];
        board.PutBoxes(boxes, count, 1);
        // Each successor's region fill reuses the marks, so keep this node's reach apart.
        board.FillReach(current[0]);
        for (int cell = 0; cell < board.m_nCells; ++cell)
            reach[cell] = board.IsReached(cell);
        for (int i = 0; i < count; ++i)
            for (int offset : board.m_offsets)
            {
                const Cell from = boxes[i];
                const int to = from + offset;
                // To push by offset, the man must reach the cell on the opposite side of the box.
                // Skipping dead squares loses no solution, because a box there can no longer get
                // to a goal.
                if (!reach[from - offset] || !board.IsFree(to) || board.m_dead[to])
                    continue;
                MoveBox(boxes, count, i, static_cast<Cell>(to), &next[1]);
                if (board.AllOnGoals(&next[1], count))
                    return Result(EOracleOutcome::Solved, depth + 1, table);
                // The man's new region is filled with the box in its new place, starting from the
                // cell it left, where he now stands. The box is then put back for the next
                // direction.
                board.m_box[from] = 0;
                board.m_box[to] = 1;
                next[0] = board.FillReach(from);
                board.m_box[to] = 0;
                board.m_box[from] = 1;
                // Duplicates do not count against the budget. The goal test comes first, so a
                // solution found at the limit is still reported.
                if (table.Insert(next.data()) && table.Size() > maxStates)
                    return Result(EOracleOutcome::OverBudget, 0, table);
            }
        board.PutBoxes(boxes, count, 0);
    }
    // The queue ran dry, so every state reachable without entering a dead square was expanded and
    // none was solved.
    return Result(EOracleOutcome::Unsolvable, 0, table);
}

// Each step of the man costs one here, so the key holds his exact cell instead of the smallest one
// of his region. This gives more states than the push search for the same level.
COracleResult FewestMovesByBfs(const CTestBoard& level, size_t maxStates)
{
    CLevelBoard board(level);
    const int count = static_cast<int>(board.m_startBoxes.size());
    CStateTable table(count + 1);
    std::vector<Cell> current(count + 1), next(count + 1);

    current[0] = board.m_nStartMan;
    std::copy(board.m_startBoxes.begin(), board.m_startBoxes.end(), current.begin() + 1);
    if (board.AllOnGoals(&current[1], count))
        return Result(EOracleOutcome::Solved, 0, table);
    table.Insert(current.data());

    int depth = 0;
    size_t layerEnd = 1;
    for (size_t index = 0; index < table.Size(); ++index)
    {
        if (index == layerEnd)
        {
            ++depth;
            layerEnd = table.Size();
        }
        std::copy(table.Key(index), table.Key(index) + count + 1, current.begin());
        const Cell man = current[0];
        const Cell* boxes = &current[1];
        board.PutBoxes(boxes, count, 1);
        for (int offset : board.m_offsets)
        {
            const int step = man + offset;
            if (board.m_wall[step])
                continue;
            if (board.m_box[step])
            {
                const int to = step + offset;
                if (!board.IsFree(to) || board.m_dead[to])
                    continue;
                // The search cannot miss, because m_box was filled from this same list.
                const int moved = static_cast<int>(std::find(boxes, boxes + count, step) - boxes);
                MoveBox(boxes, count, moved, static_cast<Cell>(to), &next[1]);
                // Tested after pushes only: a walk leaves the boxes where they were, and solved
                // states are not put into the table.
                if (board.AllOnGoals(&next[1], count))
                    return Result(EOracleOutcome::Solved, depth + 1, table);
            }
            else
                std::copy(boxes, boxes + count, next.begin() + 1);
            next[0] = static_cast<Cell>(step);
            if (table.Insert(next.data()) && table.Size() > maxStates)
                return Result(EOracleOutcome::OverBudget, 0, table);
        }
        board.PutBoxes(boxes, count, 0);
    }
    return Result(EOracleOutcome::Unsolvable, 0, table);
}
