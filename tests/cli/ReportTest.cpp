#include <gtest/gtest.h>

#include <vector>

#include "Report.h"

namespace
{

TEST(Report, SolvedLineCarriesCountsAndLetters)
{
    // Walks and pushes in all four directions, as the solver hands them over; a push flag other
    // than 1 is a walk.
    const CStep steps[] = {{0, 1, 0}, {-1, 0, 1}, {0, -1, 1}, {1, 0, 0}, {1, 0, 1},
                           {0, 1, 1}, {-1, 0, 0}, {0, -1, 2}};
    std::vector<CStep> chain(std::begin(steps), std::end(steps));
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i].m_pNext = &chain[i + 1];

    CLevelResult result;
    result.m_strName = "levels/set.sok#12";
    result.m_status = ELevelStatus::Solved;
    result.m_nNodes = 4711;
    result.m_dSeconds = 1.23456;
    DescribeSolution(StepsOfChain(&chain[0]), result);
    EXPECT_EQ(result.m_nPushes, 4);
    EXPECT_EQ(result.m_nMoves, 8);
    EXPECT_EQ(result.m_strLurd, "rULdDRul");
    EXPECT_EQ(FormatResultLine(result), "level=levels/set.sok#12 status=solved pushes=4 moves=8 "
                                        "nodes=4711 seconds=1.235 lurd=rULdDRul");
}

TEST(Report, OtherLinesCarryOnlyNodesAndSeconds)
{
    const std::pair<ELevelStatus, const char*> cases[] = {
        {ELevelStatus::AlreadySolved, "already-solved"},
        {ELevelStatus::NoSolution, "no-solution"},
        {ELevelStatus::Invalid, "invalid"},
        {ELevelStatus::Stopped, "stopped"},
    };
    for (const auto& [status, name] : cases)
    {
        CLevelResult result;
        result.m_strName = "a.xsb#1";
        result.m_status = status;
        result.m_nPushes = 3; // left over: never shown
        result.m_strLurd = "R";
        result.m_nNodes = 20;
        result.m_dSeconds = 0.0004;
        EXPECT_EQ(FormatResultLine(result),
                  std::string("level=a.xsb#1 status=") + name + " nodes=20 seconds=0.000");
    }
}

} // namespace
