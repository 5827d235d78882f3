#include "OptimizerCheck.h"

#include <random>
#include <vector>

#include "BfsOracle.h"
#include "Referee.h"
#include "Solver.h"
#include "optimizer/Optimizer.h"

namespace
{
constexpr int8_t DIRS[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};

// The chain of copies of steps, then of the chain from `rest` on.
CStepChain Join(const std::vector<CStep>& steps, const CStep* rest)
{
    CStep* first = nullptr;
    CStep** link = &first;
    for (const CStep& step : steps)
    {
        *link = new CStep{step.m_dy, step.m_dx, step.m_push, nullptr};
        link = &(*link)->m_pNext;
    }
    for (const CStep* step = rest; step; step = step->m_pNext)
    {
        *link = new CStep{step->m_dy, step->m_dx, step->m_push, nullptr};
        link = &(*link)->m_pNext;
    }
    return CStepChain(first);
}

CStepChain SolveFrom(const CTestBoard& board)
{
    CSearchLimits limits;
    limits.m_nMaxNodes = 200000;
    return CSolver(board.Data(), board.m_nRows, board.m_nCols).Solve(ESolveMode::Any, limits).m_steps;
}
} // namespace

CStepChain RandomSolution(const CTestBoard& level, uint32_t seed)
{
    std::mt19937 random(seed);
    CTestBoard board = level;
    int man = 0;
    while (!(board.m_cells[man] & CELL_MAN))
        ++man;
    std::vector<CStep> steps;
    const int moves = int(random() % 60);
    for (int move = 0; move < moves; ++move)
    {
        const int dir = int(random() % 4);
        const int step = DIRS[dir][0] * board.m_nCols + DIRS[dir][1];
        uint8_t& next = board.m_cells[man + step];
        if (next & CELL_WALL)
            continue;
        const bool bPush = (next & CELL_BOX) != 0;
        if (bPush)
        {
            uint8_t& beyond = board.m_cells[man + 2 * step];
            if (beyond & (CELL_WALL | CELL_BOX))
                continue;
            beyond |= CELL_BOX;
            next &= uint8_t(~CELL_BOX);
        }
        board.m_cells[man] &= uint8_t(~CELL_MAN);
        next |= CELL_MAN;
        man += step;
        steps.push_back({DIRS[dir][0], DIRS[dir][1], uint8_t(bPush ? 1 : 0), nullptr});
    }
    if (CStepChain rest = SolveFrom(board))
        return Join(steps, rest.First());
    return SolveFrom(level);
}

std::string CheckOptimizerAnswers(const CTestBoard& level, const CStep* solution, size_t oracleStates)
{
    const CReplay given = ReplaySteps(level, solution);
    if (!given.m_bLegal || !given.m_bSolved)
        return "the solution given does not solve the level";
    for (EOptimizeMetric metric : {EOptimizeMetric::Moves, EOptimizeMetric::Pushes})
    {
        const char* name = metric == EOptimizeMetric::Moves ? "moves: " : "pushes: ";
        const COptimizeResult result =
            OptimizeSolution(level.Data(), level.m_nRows, level.m_nCols, solution, metric, 1, {});
        const CReplay replay = ReplaySteps(level, result.m_steps.First());
        if (!replay.m_bLegal)
            return name + std::string("illegal step: ") + replay.m_strError;
        if (!replay.m_bSolved)
            return name + std::string("the answer leaves a box off its goal");
        if (uint64_t(replay.m_nMoves) != result.m_nMoves || uint64_t(replay.m_nPushes) != result.m_nPushes)
            return name + std::string("the counts reported are not the answer's");
        if (CostKey(metric, replay.m_nMoves, replay.m_nPushes) > CostKey(metric, given.m_nMoves, given.m_nPushes))
            return name + std::string("worse than the solution given");
        const COracleResult oracle = metric == EOptimizeMetric::Moves ? FewestMovesByBfs(level, oracleStates)
                                                                      : FewestPushesByBfs(level, oracleStates);
        const int found = metric == EOptimizeMetric::Moves ? replay.m_nMoves : replay.m_nPushes;
        if (oracle.m_eOutcome == EOracleOutcome::Solved && oracle.m_nCost != found)
            return name + std::to_string(found) + " where " + std::to_string(oracle.m_nCost) + " is the optimum";
    }
    return "";
}
