// Seconds to fill the push-distance table of each level: before, by one lone-box search per
// cell, goal and side; after, by one backward search of pulls per goal. Also says whether the
// two tables agree.
//
//   push_distance_bench FILE...

#include <cstdio>
#include <string>
#include <vector>

#include "exact/Grid.h"
#include "PushDistances.h"
#include "PushSearchTable.h"
#include "Seconds.h"
#include "TestBoard.h"

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    std::printf("%-28s %6s %6s %12s %12s %6s\n", "level", "cells", "goals", "before_s", "after_s", "equal");
    for (int i = 1; i < argc; ++i)
    {
        CTestBoard level;
        std::string error;
        if (!LoadLevel(argv[i], level, error))
        {
            std::printf("%-28s %s\n", argv[i], error.c_str());
            continue;
        }
        const CGrid grid(level.m_cells.data(), int8_t(level.m_nRows), int8_t(level.m_nCols));
        const std::vector<int> goals(grid.Goals().begin(), grid.Goals().end());
        std::vector<int> before, after(size_t(grid.CellCount()) * goals.size());
        const double dBefore = Seconds([&] { before = PushDistancesByPushSearch(grid); });
        const double dAfter = Seconds([&] {
            FillPushDistances(grid.Cells(), grid.Rows(), grid.Cols(), goals.data(),
                              int(goals.size()), after.data(), {});
        });
        const std::string name = argv[i];
        std::printf("%-28s %6d %6zu %12.6f %12.6f %6s\n", name.substr(name.find_last_of('/') + 1).c_str(),
                    grid.CellCount(), goals.size(), dBefore, dAfter, before == after ? "yes" : "NO");
    }
    return 0;
}
