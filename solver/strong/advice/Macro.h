#pragma once
// Goal macros: a box that can be pushed all the way onto one of the goals to fill next, the
// other boxes standing, gets there in one move. Found backwards: the box is pulled away from
// those goals until a pull would take it onto a box the man can push from where he stands.

#include <cstdint>
#include <vector>

#include "strong/Board.h"
#include "strong/CutCells.h"
#include "strong/Walk.h"

struct CGoalMacro
{
    uint16_t m_nBox;      // the box's cell
    uint16_t m_nGoal;     // the goal it ends on
    uint8_t m_nLastDir;   // direction of the last push, onto the goal
};

class CStrongGoalMacros
{
public:
    explicit CStrongGoalMacros(const CStrongBoard& board);

    // The macros of a position: boxes on boxAt, cuts its floor analysed, the man's region the
    // cells of reach that hold stamp, goals the empty goals to fill next. At most one per box,
    // by fewest pushes.
    const std::vector<CGoalMacro>& Find(const std::vector<uint8_t>& boxAt, const CStrongCutCells& cuts,
                                        const std::vector<uint16_t>& goals,
                                        const std::vector<uint64_t>& reach, uint64_t stamp);
    // The single pushes of the macro found for box by the last Find, first to last.
    std::vector<CSinglePush> Pushes(int box) const;

private:
    // A box on cell, the man on the cell beside it in direction side.
    static int State(int cell, int side) { return cell * 4 + side; }
    // Whether a free cell beside box, other than cell, lies in the part of the floor with
    // that label when a box stands on cell.
    bool Joins(int box, int cell, int part, const std::vector<uint8_t>& boxAt,
               const CStrongCutCells& cuts) const;
    bool IsFound(int box) const;
    // Notes the macro of box, whose first push takes it to the state firstState.
    void Found(int box, int firstState);

    const CStrongBoard& m_board;
    std::vector<CGoalMacro> m_found;
    std::vector<int> m_firstState;     // for each macro found, the state after its first push
    std::vector<int> m_next;           // state -> the state after the next push, -1 at a goal
    std::vector<uint64_t> m_seen;      // state -> stamp of the Find that reached it
    uint64_t m_nFind = 0;
    std::vector<int> m_states;         // breadth-first queue of states
};
