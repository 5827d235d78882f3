#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cells.h"
#include "Lurd.h"

namespace
{

constexpr size_t NONE = std::string_view::npos;

// A small board: '#' wall, ' ' floor, '$' box, '.' goal, '*' box on goal, '@' man, '+' man
// on goal; all rows as long as the first.
struct CBoard
{
    explicit CBoard(const std::vector<std::string>& rows)
        : m_nRows(static_cast<int>(rows.size())), m_nCols(static_cast<int>(rows[0].size()))
    {
        for (const std::string& row : rows)
            for (char c : row)
                m_cells.push_back(c == '#' ? CELL_WALL : c == '$' ? CELL_BOX : c == '.' ? CELL_GOAL
                                  : c == '*' ? CELL_BOX_ON_GOAL : c == '@' ? CELL_MAN
                                  : c == '+' ? CELL_MAN_ON_GOAL : CELL_FLOOR);
    }
    CLurdSteps Play(std::string_view lurd) const
    {
        return StepsOfLurd(lurd, m_cells.data(), m_nRows, m_nCols);
    }

    int m_nRows, m_nCols;
    std::vector<uint8_t> m_cells;
};

// Man at (1,1), box at (1,3), goal at (1,5); the room below lets him walk round.
const CBoard LINE({"#######", "#@ $ .#", "#     #", "#######"});

TEST(Lurd, PlaysLettersThroughTheRules)
{
    const struct
    {
        const char* m_pLurd;
        size_t m_nRefusedAt;
        bool m_bSolved;
        const char* m_pSteps; // the moves made, as LURD
    } cases[] = {
        {"rRR", NONE, true, "rRR"},
        {"rrr", NONE, true, "rRR"},          // small letters only: the board says what pushes
        {"r R\r\nR\t", NONE, true, "rRR"},   // white space is passed over
        {"rR", NONE, false, "rR"},
        {"", NONE, false, ""},
        {"rRr", 2, false, "rR"},             // with capitals, a small letter must not push
        {"Rr", 0, false, ""},                // and a capital must push
        {"rRRR", 3, false, "rRR"},           // box against the wall
        {"u", 0, false, ""},                 // into a wall
        {"rx", 1, false, "r"},               // not a move
        {"drrruL", NONE, false, "drrruL"},   // round the box, then push it back left
        {"3r", NONE, true, "rRR"},           // run-length: a number repeats the next letter
        {"r2R", NONE, true, "rRR"},
        {"d3ruL", NONE, false, "drrruL"},
        {"12r", 2, false, "rRR"},            // a run is refused at its letter
        {"r3R", 2, false, "rRR"},
        {"r2 R", 1, false, "r"},             // a number stands right before a letter
        {"r2", 1, false, "r"},
        {"r0R", 1, false, "r"},
        {"r2x", 1, false, "r"},
        {"99999999999999999999999r", 23, false, "rRR"}, // a huge count only runs into the wall
    };
    for (const auto& c : cases)
    {
        const CLurdSteps played = LINE.Play(c.m_pLurd);
        EXPECT_EQ(played.m_nRefusedAt, c.m_nRefusedAt) << c.m_pLurd;
        EXPECT_EQ(played.m_bSolved, c.m_bSolved) << c.m_pLurd;
        EXPECT_EQ(LurdOfSteps(played.m_steps), c.m_pSteps) << c.m_pLurd;
    }
}

TEST(Lurd, TwoBoxesInARowAndTheBoardsEdge)
{
    // No wall frame: beyond the edge counts as a wall.
    const CBoard open({"@$$. .", "  *   "});
    EXPECT_EQ(open.Play("R").m_nRefusedAt, 0u);   // two boxes in a row
    EXPECT_EQ(open.Play("l").m_nRefusedAt, 0u);   // off the board
    EXPECT_EQ(open.Play("u").m_nRefusedAt, 0u);
    EXPECT_EQ(open.Play("drRR").m_nRefusedAt, NONE); // the box on a goal moves off it
    EXPECT_EQ(open.Play("drRRRR").m_nRefusedAt, 5u); // but not off the board
    const CBoard noMan({"#$.#"});
    EXPECT_EQ(noMan.Play("").m_nRefusedAt, NONE);
    EXPECT_EQ(noMan.Play("r").m_nRefusedAt, 0u);
}

TEST(Lurd, StepsAreFlaggedInOrder)
{
    const CLurdSteps played = LINE.Play("rRdl");
    ASSERT_EQ(played.m_nRefusedAt, NONE);
    const int expected[][3] = {{0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {0, -1, 0}};
    ASSERT_EQ(played.m_steps.size(), std::size(expected));
    for (size_t i = 0; i < played.m_steps.size(); ++i)
    {
        EXPECT_EQ(played.m_steps[i].Delta().m_row, expected[i][0]);
        EXPECT_EQ(played.m_steps[i].Delta().m_col, expected[i][1]);
        EXPECT_EQ(played.m_steps[i].IsPush(), expected[i][2] == 1);
    }
}

} // namespace
