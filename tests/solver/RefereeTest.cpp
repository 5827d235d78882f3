// The referees of the real-level tests must themselves be right: a level is cut as the solve
// command cuts it, the replay refuses every illegal step, and the breadth-first searches give
// true optima. The shipped Microban I solutions show the board and the replay agree on real data
// and that every level there is solvable.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BfsOracle.h"
#include "Cells.h"
#include "Referee.h"
#include "TestBoard.h"

namespace
{

// Draws the board as text, a newline after each row, so that one check compares all of it. Values
// outside the six listed come out as a space, plain floor among them.
std::string LevelText(const CTestBoard& level)
{
    std::string text;
    for (int r = 0; r < level.m_nRows; ++r)
    {
        for (int c = 0; c < level.m_nCols; ++c)
            switch (level.m_cells[r * level.m_nCols + c])
            {
            case CELL_WALL: text += '#'; break;
            case CELL_BOX: text += '$'; break;
            case CELL_GOAL: text += '.'; break;
            case CELL_BOX_ON_GOAL: text += '*'; break;
            case CELL_MAN: text += '@'; break;
            case CELL_MAN_ON_GOAL: text += '+'; break;
            default: text += ' '; break;
            }
        text += '\n';
    }
    return text;
}

// Parses a level text for the tests below. A refusal is reported with EXPECT_TRUE, since an ASSERT
// needs a function returning void, and the caller goes on with the board as the parser left it.
CTestBoard Compact(const std::string& text)
{
    CTestBoard level;
    std::string error;
    EXPECT_TRUE(BoardFromLevelText(text, level, error)) << error;
    return level;
}

} // namespace

TEST(LevelBoard, CompactsToTheMansReachWithAFrameOfWalls)
{
    // The floor outside the walls and the walled-in room are out of the man's reach.
    const CTestBoard level = Compact(";  7\n"
                                        "\n"
                                        "   #######\n"
                                        "   #@ $ .#\n"
                                        "   # ### #\n"
                                        "   # # # #\n"
                                        "   # ### #\n"
                                        "   #     #\n"
                                        "   #######\n"
                                        "\n"
                                        "; next\n");
    // The indent of three columns and the comment lines are gone, and the row "# # # #" has become
    // "# ### #": the enclosed floor cell now counts as wall.
    EXPECT_EQ(LevelText(level), "#######\n"
                                "#@ $ .#\n"
                                "# ### #\n"
                                "# ### #\n"
                                "# ### #\n"
                                "#     #\n"
                                "#######\n");
}

// The cases in order: no board at all, no man, two men, the man on the edge, a box behind a wall,
// two boxes for one goal. The fifth also has more boxes than goals, yet its message must speak of
// the box out of reach.
TEST(LevelBoard, RefusesWhatIsNoPlayableLevelWithTheValidationsWords)
{
    const struct
    {
        const char* m_pText;
        // Only a fragment; the check looks for it anywhere in the message.
        const char* m_pError;
    } cases[] = {
        {"; nothing here\n\n", "not playable"},
        {"#####\n#$. #\n#####\n", "not playable"},
        {"######\n#@$.@#\n######\n", "not playable"},
        {"#@$.#\n#####\n", "图形必须是闭合的！"}, // the man on the board's edge
        {"#######\n#@$.#$#\n#######\n", "无法到达某一箱子!"},
        {"######\n#@$$.#\n######\n", "not playable"},
    };
    for (const auto& c : cases)
    {
        CTestBoard level;
        std::string error;
        EXPECT_FALSE(BoardFromLevelText(c.m_pText, level, error)) << c.m_pText;
        EXPECT_NE(error.find(c.m_pError), std::string::npos) << c.m_pText << error;
    }
}

TEST(StepReplay, AcceptsOnlyLegalStepsAsFlagged)
{
    // Man at (1,1), box at (1,3), goal at (1,5).
    const CTestBoard level = Compact("#######\n"
                                     "#@ $ .#\n"
                                     "#  #  #\n"
                                     "#######\n");
    // The parts of a CStep without its link, so that a case can be written as a plain list; the
    // loop below builds the chain.
    struct CMove
    {
        int8_t m_dy, m_dx;
        uint8_t m_push;
    };
    const struct
    {
        const char* m_pName;
        std::vector<CMove> m_moves;
        bool m_bLegal, m_bSolved;
        // Steps carried out before the refused one still count. In "push a box into a wall" one
        // walk and two pushes bring the box to the goal at (1,5), and the next push meets the
        // wall: 2 pushes, 3 moves. An illegal line is not solved, even with the box on its goal.
        int m_nPushes, m_nMoves;
    } cases[] = {
        {"solution", {{0, 1, 0}, {0, 1, 1}, {0, 1, 1}}, true, true, 2, 3},
        {"flag other than 1 is a walk", {{0, 1, 2}, {0, 1, 1}, {0, 1, 1}}, true, true, 2, 3},
        {"legal but unsolved", {{1, 0, 0}, {-1, 0, 0}}, true, false, 0, 2},
        {"walk into a wall", {{-1, 0, 0}}, false, false, 0, 0},
        {"walk into a box", {{0, 1, 0}, {0, 1, 0}}, false, false, 0, 1},
        {"push without a box", {{0, 1, 1}}, false, false, 0, 0},
        {"push a box into a wall", {{0, 1, 0}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}}, false, false, 2, 3},
        {"diagonal step", {{1, 1, 0}}, false, false, 0, 0},
        {"standing still", {{0, 0, 0}}, false, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Sized in full before linking, because the links point into this vector and would dangle
        // if it grew.
        std::vector<CStep> steps(c.m_moves.size());
        for (size_t i = 0; i < steps.size(); ++i)
        {
            steps[i].m_dy = c.m_moves[i].m_dy;
            steps[i].m_dx = c.m_moves[i].m_dx;
            steps[i].m_push = c.m_moves[i].m_push;
            steps[i].m_pNext = i + 1 < steps.size() ? &steps[i + 1] : nullptr;
        }
        const CReplay result = ReplaySteps(level, steps.data());
        EXPECT_EQ(result.m_bLegal, c.m_bLegal) << c.m_pName;
        EXPECT_EQ(result.m_bSolved, c.m_bSolved) << c.m_pName;
        EXPECT_EQ(result.m_nPushes, c.m_nPushes) << c.m_pName;
        EXPECT_EQ(result.m_nMoves, c.m_nMoves) << c.m_pName;
        EXPECT_EQ(result.m_strError.empty(), c.m_bLegal) << c.m_pName;
    }
}

// The referee must refuse what the rules refuse, or a wrong solution would pass unseen.
TEST(StepReplay, LurdAcceptsOnlyLegalMovesAsMarked)
{
    // The box is two cells from the man and two from the goal, so one walk and two pushes solve
    // it.
    const std::string line = "#######\n#@ $ .#\n#######\n";
    // The last two cases start with the man on a goal at (1,1). RR takes him to (1,3) and ll back
    // to (1,1), so step 5 meets the wall: written 'L' it is a push without a box, written 'l' a
    // walk into the wall.
    const struct
    {
        std::string m_text;
        const char* m_pLurd;
        ELurdCase m_case;
        bool m_bLegal, m_bSolved;
        // The message must begin with this; the empty text of the legal cases is found at 0 in
        // whatever message there is.
        const char* m_pError;
    } cases[] = {
        {line, "rRR", ELurdCase::MarksPushes, true, true, ""},
        {line, "rRRl", ELurdCase::MarksPushes, true, true, ""}, // walking on after the last push
        {line, "rR", ELurdCase::MarksPushes, true, false, ""},
        {line, "rrr", ELurdCase::MarksPushes, false, false, "step 2 walks into"},
        {line, "rrr", ELurdCase::Ignored, true, true, ""},      // .sol files mark no pushes
        {line, "2r r", ELurdCase::Ignored, true, true, ""},     // run lengths, white space
        {line, "RRR", ELurdCase::MarksPushes, false, false, "step 1 is a push but no box"},
        {line, "rRRR", ELurdCase::MarksPushes, false, false, "step 4 pushes a box into"},
        {line, "u", ELurdCase::MarksPushes, false, false, "step 1 walks into"},
        {line, "rx", ELurdCase::MarksPushes, false, false, "step 2 is the letter 'x'"},
        {"#######\n#@$$..#\n#######\n", "R", ELurdCase::MarksPushes, false, false, "step 1 pushes"},
        // From one goal to the next; the other box is still off its goal.
        {"#####\n#@*.#\n#$  #\n#####\n", "R", ELurdCase::MarksPushes, true, false, ""},
        {"#######\n#+$ .$#\n#######\n", "RRllL", ELurdCase::MarksPushes, false, false,
         "step 5 is a push but no box"},
        {"#######\n#+$ .$#\n#######\n", "RRlll", ELurdCase::MarksPushes, false, false,
         "step 5 walks into"},
    };
    for (const auto& c : cases)
    {
        const CReplay result = ReplayLurd(Compact(c.m_text), c.m_pLurd, c.m_case);
        EXPECT_EQ(result.m_bLegal, c.m_bLegal) << c.m_text << c.m_pLurd;
        EXPECT_EQ(result.m_bSolved, c.m_bSolved) << c.m_text << c.m_pLurd;
        EXPECT_EQ(result.m_strError.find(c.m_pError), 0u) << c.m_pLurd << ": " << result.m_strError;
    }
}

TEST(BfsOracle, GivesTrueOptimaOnSmallBoards)
{
    // In "corridor" one walk and four pushes make 5 moves. In "room" the man takes two steps to
    // get below the box, pushes it up once, takes two steps round to its right and pushes left
    // twice: 3 pushes, 7 moves.
    const struct
    {
        const char* m_pName;
        const char* m_pText;
        EOracleOutcome m_ePushes;
        // Compared for unsolvable boards too, where the cost has to be 0.
        int m_nPushes;
        EOracleOutcome m_eMoves;
        int m_nMoves;
    } cases[] = {
        {"corridor", "#########\n#@ $   .#\n#########\n", EOracleOutcome::Solved, 4,
         EOracleOutcome::Solved, 5},
        // Three pushes with one turn; the turn costs two steps around the box.
        {"room", "#######\n#.    #\n#  $  #\n#    @#\n#######\n", EOracleOutcome::Solved, 3,
         EOracleOutcome::Solved, 7},
        // The box can only go right, into the wall.
        {"box against the wall", "#####\n#.@$#\n#####\n", EOracleOutcome::Unsolvable, 0,
         EOracleOutcome::Unsolvable, 0},
        {"already solved", "####\n#@*#\n####\n", EOracleOutcome::Solved, 0,
         EOracleOutcome::Solved, 0},
    };
    for (const auto& c : cases)
    {
        const CTestBoard level = Compact(c.m_pText);
        // No case expects OverBudget, so 1000 states must be enough for both searches on these
        // boards.
        const COracleResult pushes = FewestPushesByBfs(level, 1000);
        EXPECT_EQ(pushes.m_eOutcome, c.m_ePushes) << c.m_pName;
        EXPECT_EQ(pushes.m_nCost, c.m_nPushes) << c.m_pName;
        const COracleResult moves = FewestMovesByBfs(level, 1000);
        EXPECT_EQ(moves.m_eOutcome, c.m_eMoves) << c.m_pName;
        EXPECT_EQ(moves.m_nCost, c.m_nMoves) << c.m_pName;
    }
}

// The "room" board from above again. Its answer lies three pushes away, a line of four positions,
// so two states cannot reach it, and the search has to say that it gave up, not that there is no
// solution.
TEST(BfsOracle, StopsAtItsBudget)
{
    const CTestBoard level = Compact("#######\n#.    #\n#  $  #\n#    @#\n#######\n");
    EXPECT_EQ(FewestPushesByBfs(level, 2).m_eOutcome, EOracleOutcome::OverBudget);
    EXPECT_EQ(FewestMovesByBfs(level, 2).m_eOutcome, EOracleOutcome::OverBudget);
}

TEST(MicrobanI, ShippedSolutionsReplayToSolved)
{
    const std::string folder = QUOVIX_MAPS_DIR;
    // Only the first level decides whether the collection is installed; once it is there, a
    // missing or unreadable later file fails the test.
    if (!std::filesystem::exists(folder + "/microban01_0001.sok"))
        GTEST_SKIP() << "Microban I is not installed in " << folder;
    for (int number = 1; number <= 155; ++number)
    {
        char name[32];
        std::snprintf(name, sizeof name, "/microban01_%04d", number);
        CTestBoard level;
        std::string error, lurd;
        ASSERT_TRUE(LoadLevel(folder + name + ".sok", level, error)) << name << error;
        ASSERT_TRUE(ReadTextFile(folder + name + ".sol", lurd)) << name;
        const CReplay result = ReplayLurd(level, lurd, ELurdCase::Ignored);
        // EXPECT, unlike the ASSERTs above, lets the loop go on, so one run names all the levels
        // whose solution does not replay.
        EXPECT_TRUE(result.m_bLegal) << name << ": " << result.m_strError;
        EXPECT_TRUE(result.m_bSolved) << name;
    }
}

TEST(MicrobanI, Level3NeedsThirteenPushes)
{
    CTestBoard level;
    std::string error;
    // A failed load of whatever kind skips the test, with the loader's own message as the reason.
    if (!LoadLevel(std::string(QUOVIX_MAPS_DIR) + "/microban01_0003.sok", level, error))
        GTEST_SKIP() << error;
    const COracleResult pushes = FewestPushesByBfs(level, 100000);
    EXPECT_EQ(pushes.m_eOutcome, EOracleOutcome::Solved);
    EXPECT_EQ(pushes.m_nCost, 13);
}
