// Solution sections under the levels of a level file: read as the sets write them, and written
// in with every other byte of the file kept.

#include <gtest/gtest.h>

#include <string>

#include "LevelSolutions.h"

namespace
{

std::span<const uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Text(const std::vector<uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(LevelSolutionsTest, SectionsAreReadAsTheSetsWriteThem)
{
    const std::string text =
        "Title: One\r\n"
        "Solution\r\n"
        "rrRR\r\n"
        "uuLL\r\n"
        "solution (fewest pushes)\n"
        "3r2U\n"
        "\n"
        "Solution: found by hand\n"   // a note, no section
        "rrr\n"
        "Solution (empty)\n"          // a heading with no letters under it
        "Comment: rr is not LURD under a comment\n"
        "rr\n";
    const std::vector<CFileSolution> solutions = ReadFileSolutions(Bytes(text), 0, text.size());
    ASSERT_EQ(solutions.size(), 2u);
    EXPECT_EQ(solutions[0].m_strName, "");
    EXPECT_EQ(solutions[0].m_strLurd, "rrRRuuLL");
    EXPECT_EQ(solutions[1].m_strName, "fewest pushes");
    EXPECT_EQ(solutions[1].m_strLurd, "3r2U");
    // Only the range given is read: the text below one level, not the next one's.
    EXPECT_TRUE(ReadFileSolutions(Bytes(text), 0, 11).empty());
    EXPECT_EQ(ReadFileSolutions(Bytes(text), 11, 26).at(0).m_strLurd, "rrRR");
}

TEST(LevelSolutionsTest, WritingKeepsEveryOtherByte)
{
    const struct
    {
        const char* pszName;
        std::string text;
        size_t nLevelEnd;
        std::string expected;
    } cases[] = {
        {"below the title, before the blank line",
         "; 1\r\n#####\r\n#@$.#\r\n#####\r\nTitle: One\r\n\r\n#####\r\n", 26,
         "; 1\r\n#####\r\n#@$.#\r\n#####\r\nTitle: One\r\nSolution (moves)\r\nR\r\nSolution (pushes)\r\nlR\r\n\r\n#####\r\n"},
        {"line feeds alone, as the level has",
         "#####\n#@$.#\n#####\n", 18, "#####\n#@$.#\n#####\nSolution (moves)\nR\nSolution (pushes)\nlR\n"},
        {"a last line without its line end", "#####\n#@$.#\n#####", 18,
         "#####\n#@$.#\n#####\nSolution (moves)\nR\nSolution (pushes)\nlR\n"},
        {"after the solutions there already", "#####\n#@$.#\n#####\nSolution\nR\n\n", 18,
         "#####\n#@$.#\n#####\nSolution\nR\nSolution (moves)\nR\nSolution (pushes)\nlR\n\n"},
    };
    const std::vector<CFileSolution> solutions = {{"moves", "R"}, {"pushes", "lR"}};
    for (const auto& test : cases)
    {
        const std::vector<uint8_t> written = WithFileSolutions(Bytes(test.text), test.nLevelEnd, test.text.size(), solutions);
        EXPECT_EQ(Text(written), test.expected) << test.pszName;
        // And they read back.
        const std::string back = Text(written);
        const std::vector<CFileSolution> read = ReadFileSolutions(Bytes(back), test.nLevelEnd, back.size());
        ASSERT_GE(read.size(), 2u) << test.pszName;
        EXPECT_EQ(read[read.size() - 2].m_strLurd, "R");
        EXPECT_EQ(read.back().m_strName, "pushes");
    }
}

} // namespace
