// The recorded line on its own: its cursor at both ends, a new step after a step back, and
// each step in its forms (delta, letters, step file bytes).

#include <gtest/gtest.h>

#include "Lurd.h"
#include "StepFile.h"
#include "StepLine.h"

namespace
{
const CLineStep UP{0, false}, RIGHT{1, false}, DOWN{2, false}, LEFT{3, false};
const CLineStep PUSH_UP{0, true}, PUSH_LEFT{3, true};

CSteps StepsOf(const CStepLine& line)
{
    return {line.All().begin(), line.All().end()};
}
} // namespace

TEST(StepLine, TheCursorStopsAtBothEnds)
{
    CStepLine line;
    EXPECT_FALSE(line.Undo());
    EXPECT_FALSE(line.Redo());
    EXPECT_FALSE(line.Last());
    EXPECT_FALSE(line.Next());

    line.ReplaceFuture({RIGHT, PUSH_UP});
    EXPECT_EQ(line.Made(), 0u);
    EXPECT_FALSE(line.Undo()); // at the start nothing moves
    EXPECT_EQ(line.Made(), 0u);
    EXPECT_FALSE(line.Last());
    EXPECT_EQ(line.Next(), RIGHT);

    EXPECT_TRUE(line.Redo());
    EXPECT_EQ(line.Last(), RIGHT);
    EXPECT_EQ(line.Next(), PUSH_UP);
    EXPECT_TRUE(line.Redo());
    EXPECT_EQ(line.Last(), PUSH_UP);
    EXPECT_FALSE(line.Next());
    EXPECT_FALSE(line.Redo()); // at the end nothing moves
    EXPECT_EQ(line.Made(), 2u);
    EXPECT_TRUE(line.Future().empty());

    EXPECT_TRUE(line.Undo());
    EXPECT_TRUE(line.Undo());
    EXPECT_FALSE(line.Undo());
    EXPECT_EQ(line.Made(), 0u);
    EXPECT_EQ(StepsOf(line), (CSteps{RIGHT, PUSH_UP})); // taking back keeps every step
}

TEST(StepLine, NewStepsAfterAStepBackDropTheFuture)
{
    CStepLine line;
    line.ReplaceFuture({UP, RIGHT, DOWN});
    line.Redo();
    line.Redo();
    line.Redo();
    line.Undo();
    line.Undo();
    line.ReplaceFuture({LEFT, PUSH_LEFT});
    EXPECT_EQ(StepsOf(line), (CSteps{UP, LEFT, PUSH_LEFT}));
    EXPECT_EQ(line.Made(), 1u);
    EXPECT_EQ(line.Last(), UP);
    EXPECT_EQ(line.Next(), LEFT);

    // At the end the future is empty, and new steps go after every step made.
    line.Redo();
    line.Redo();
    line.ReplaceFuture({DOWN});
    EXPECT_EQ(StepsOf(line), (CSteps{UP, LEFT, PUSH_LEFT, DOWN}));
    EXPECT_EQ(line.Made(), 3u);

    // At the start the whole line goes.
    line.Rewind();
    EXPECT_EQ(StepsOf(line), (CSteps{UP, LEFT, PUSH_LEFT, DOWN}));
    line.ReplaceFuture({RIGHT});
    EXPECT_EQ(StepsOf(line), CSteps{RIGHT});
    EXPECT_EQ(line.Made(), 0u);

    line.Redo();
    line.Clear();
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(line.Made(), 0u);
    EXPECT_FALSE(line.Undo());
}

TEST(StepLine, OnlyOneCellMovesAreSteps)
{
    const std::pair<int, int> refused[] = {{0, 0}, {1, 1}, {-1, 1}, {0, 2}, {-2, 0}};
    for (const auto& [dy, dx] : refused)
    {
        EXPECT_FALSE(CLineStep::OfDelta(dy, dx, false)) << dy << "," << dx;
        EXPECT_FALSE(CLineStep::OfDelta(dy, dx, true)) << dy << "," << dx;
    }
}

// Each of the eight steps keeps its direction and push flag through every form it is made
// from or written to.
TEST(StepLine, EachStepInItsForms)
{
    struct CCase
    {
        int dy, dx;
        bool bPush;
        int direction;
        char letter;
        const char* bytes;
    };
    const CCase cases[] = {
        {-1, 0, false, 0, 'u', "010 "}, {0, 1, false, 1, 'r', "120 "}, {1, 0, false, 2, 'd', "210 "},
        {0, -1, false, 3, 'l', "100 "}, {-1, 0, true, 0, 'U', "011 "},  {0, 1, true, 1, 'R', "121 "},
        {1, 0, true, 2, 'D', "211 "},   {0, -1, true, 3, 'L', "101 "},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.letter);
        const std::optional<CLineStep> step = CLineStep::OfDelta(c.dy, c.dx, c.bPush);
        ASSERT_TRUE(step);
        EXPECT_EQ(*step, CLineStep(c.direction, c.bPush));
        EXPECT_EQ(step->Delta(), (CCell{c.dy, c.dx}));
        EXPECT_EQ(step->IsPush(), c.bPush);
        EXPECT_EQ(LurdOfSteps(CSteps{*step}), std::string(1, c.letter));
        const std::vector<uint8_t> bytes = WriteStepFile(CSteps{*step});
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
        EXPECT_EQ(ReadStepFile(bytes), CSteps{*step});
    }
}

TEST(StepLine, TheSolversChainKeepsItsOrderBothWays)
{
    CStep steps[] = {{0, 1, 0}, {-1, 0, 1}, {1, 0, 0}, {0, -1, 1}};
    for (size_t i = 0; i + 1 < std::size(steps); ++i)
        steps[i].m_pNext = &steps[i + 1];
    EXPECT_EQ(StepsOfChain(&steps[0]), (CSteps{RIGHT, PUSH_UP, DOWN, PUSH_LEFT}));
    EXPECT_TRUE(StepsOfChain(nullptr).empty());
    // And back to a chain, for a solver that takes a line in.
    const CSteps line{UP, PUSH_LEFT, RIGHT, DOWN, PUSH_UP};
    EXPECT_EQ(StepsOfChain(ChainOfSteps(line).First()), line);
    EXPECT_FALSE(ChainOfSteps({}));
}
