// The push-distance table against the lone-box A* search that filled it before, entry by
// entry, on every cell and goal of whole level collections: the table drives the search
// order, so every number must stay what it was.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exact/Grid.h"
#include "PushDistances.h"
#include "PushSearchTable.h"
#include "TestBoard.h"

namespace
{
std::vector<int> TableByPulls(const CGrid& grid, const std::function<bool()>& shouldStop,
                              bool* pFinished = nullptr)
{
    const std::vector<int> goals(grid.Goals().begin(), grid.Goals().end());
    std::vector<int> table(size_t(grid.CellCount()) * goals.size(), -1);
    const bool bFinished = FillPushDistances(grid.Cells(), grid.Rows(), grid.Cols(), goals.data(),
                                             int(goals.size()), table.data(), shouldStop);
    if (pFinished != nullptr)
        *pFinished = bFinished;
    return table;
}

std::string LevelPath(const char* prefix, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d.sok", prefix, number);
    return std::string(QUOVIX_MAPS_DIR) + "/" + name;
}

// Skips the test when the level is not installed; the caller returns on a skip or a failure.
void ReadLevel(const std::string& path, CTestBoard& level)
{
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is not installed";
    std::string error;
    ASSERT_TRUE(LoadLevel(path, level, error)) << error;
}

void ExpectSameTable(const std::string& path)
{
    CTestBoard level;
    ReadLevel(path, level);
    if (testing::Test::IsSkipped() || testing::Test::HasFatalFailure())
        return;
    const CGrid grid(level.m_cells.data(), int8_t(level.m_nRows), int8_t(level.m_nCols));
    ASSERT_GT(grid.BoxCount(), 0);
    bool bFinished = false;
    const std::vector<int> got = TableByPulls(grid, {}, &bFinished);
    const std::vector<int> expected = PushDistancesByPushSearch(grid);
    EXPECT_TRUE(bFinished);
    int nFinite = 0;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        nFinite += expected[i] != DIST_INFINITE;
        ASSERT_EQ(got[i], expected[i]) << "cell " << i / grid.BoxCount() << " goal " << i % grid.BoxCount();
    }
    EXPECT_GT(nFinite, 0);
}

class PushDistancesMicrobanI : public testing::TestWithParam<int>
{
};

TEST_P(PushDistancesMicrobanI, EqualPushSearch)
{
    ExpectSameTable(LevelPath("microban01_", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Levels, PushDistancesMicrobanI, testing::Range(1, 156));

class PushDistancesXSokoban : public testing::TestWithParam<int>
{
};

TEST_P(PushDistancesXSokoban, EqualPushSearch)
{
    ExpectSameTable(LevelPath("xsokoban", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Levels, PushDistancesXSokoban, testing::Range(1, 91));
} // namespace

// A stop request heard on the way, before the first goal or later, leaves no half-filled
// table behind.
TEST(PushDistancesStop, StoppedTableIsAllUnreachable)
{
    CTestBoard level;
    ReadLevel(LevelPath("xsokoban", 10), level);
    if (IsSkipped() || HasFatalFailure())
        return;
    const CGrid grid(level.m_cells.data(), int8_t(level.m_nRows), int8_t(level.m_nCols));
    for (int nStopAt : {1, 2, 5})
    {
        int nAsked = 0;
        bool bFinished = true;
        const std::vector<int> table =
            TableByPulls(grid, [&nAsked, nStopAt] { return ++nAsked == nStopAt; }, &bFinished);
        EXPECT_FALSE(bFinished) << nStopAt;
        EXPECT_EQ(nAsked, nStopAt);
        EXPECT_EQ(table, std::vector<int>(table.size(), DIST_INFINITE)) << nStopAt;
    }

    // Never stopped, the same level has goals within reach.
    bool bFinished = false;
    const std::vector<int> full = TableByPulls(grid, [] { return false; }, &bFinished);
    EXPECT_TRUE(bFinished);
    EXPECT_NE(full, std::vector<int>(full.size(), DIST_INFINITE));
}
