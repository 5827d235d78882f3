#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Collection.h"
#include "LevelText.h"

namespace
{

std::vector<CCollectionLevel> Levels(const std::string& text)
{
    return SplitCollection(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The text each level hands the reader.
std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> texts;
    for (const CCollectionLevel& level : Levels(text))
        texts.push_back(level.m_strText);
    return texts;
}

struct CSplitCase
{
    const char* name;
    std::string input;
    std::vector<std::string> levels;
};

void PrintTo(const CSplitCase& splitCase, std::ostream* os)
{
    *os << splitCase.name;
}

const std::string SPACES_29(29, ' ');

const CSplitCase SPLIT_CASES[] = {
    {"OneLevelCrLfComesBackAsIs", "####\r\n#@.#\r\n####\r\n", {"####\r\n#@.#\r\n####\r\n"}},
    {"BareLfLinesGetCrLf", "####\n#@.#\n####\n", {"####\r\n#@.#\r\n####\r\n"}},
    {"MixedLineEnds", "####\n#@.#\r\n####", {"####\r\n#@.#\r\n####\r\n"}},
    {"LastLineWithoutLineEnd", "####\r\n# @#", {"####\r\n# @#\r\n"}},
    {"LastLineEndsInBareCr", "####\r\n#@ #\r", {"####\r\n#@ #\r\n"}},
    {"TitlesCommentsAndBlankLinesSeparate",
     "Title: first\r\n; by someone\r\n\r\n  ###\r\n###@#\r\n\r\n\r\n"
     "Level 2\n%%%\n%+%\n\nthe end\n",
     {"  ###\r\n###@#\r\n", "%%%\r\n%+%\r\n"}},
    {"LineOfSpacesEndsALevel", "##\r\n    \r\n##\r\n", {"##\r\n", "##\r\n"}},
    {"NoLevelInTheFile", "Title: nothing\r\n\r\n; only words $ @ .\r\n", {}},
    {"EmptyFile", "", {}},
    {"OnlyLineEnds", "\r\n\n\r\n", {}},
    // A row wider than the board is still a row: the reader refuses the level whole.
    {"WallAsThirtiethByteCounts", SPACES_29 + "#\n", {SPACES_29 + "#\r\n"}},
    {"WallAfterThirtiethByteCountsToo", SPACES_29 + " #\n", {SPACES_29 + " #\r\n"}},
    // Only lines of level characters and spaces belong to a level, whatever "#" they hold.
    {"CommentWithWallIsNoRow", "; level #1\n####\n#@.#\n", {"####\r\n#@.#\r\n"}},
    {"TitleWithWallBetweenLevelsIsNoLevel", "####\n#@.#\nTitle: Level #01\n####\n#+ #\n",
     {"####\r\n#@.#\r\n", "####\r\n#+ #\r\n"}},
    // Before, a TAB, "-" or "_" in a row ended the level there, and run-length rows, a mark
    // of UTF-8 or CR line ends gave no level.
    {"TabDashAndUnderscoreBelongToTheLevel", "####\n#\t@#\n# -#\n#__#\n",
     {"####\r\n#\t@#\r\n# -#\r\n#__#\r\n"}},
    {"RunLengthLevels", "Title: one\n4#|#@.#|4#\n\nTitle: two\n5#\n#@$.#\n5#\n",
     {"4#|#@.#|4#\r\n", "5#\r\n#@$.#\r\n5#\r\n"}},
    {"ByteOrderMarkBeforeTheFirstLevel", "\xEF\xBB\xBF####\n#@.#\n####\n", {"####\r\n#@.#\r\n####\r\n"}},
    {"BareCrLineEnds", "####\r#@.#\r\r####\r", {"####\r\n#@.#\r\n", "####\r\n"}},
    {"CountWithoutACellIsNoRow", "####\n#@.#\n#3\n", {"####\r\n#@.#\r\n"}},
    {"EveryCellCharacterOfTheReaderCounts", "%%%%%%%%\n%b@r.O*%\n%B+R   %\n",
     {"%%%%%%%%\r\n%b@r.O*%\r\n%B+R   %\r\n"}},
};

class CollectionSplit : public testing::TestWithParam<CSplitCase>
{
};

TEST_P(CollectionSplit, GivesTheLevelBlocks)
{
    EXPECT_EQ(Split(GetParam().input), GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(Cases, CollectionSplit, testing::ValuesIn(SPLIT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Every row of a block goes to the reader, so that it sees a level too tall for the board as
// it is and refuses it; before, the block was cut to the board's 25 rows.
TEST(Collection, KeepsEveryRowOfALongBlock)
{
    // Each row tells its number by the spaces before its last wall.
    auto row = [](int number) { return "#" + std::string(number, ' ') + "#"; };
    std::string input;
    for (int number = 0; number < 40; ++number)
        input += row(number) + "\n";
    input += "\n#$@.#\n";
    const auto levels = Split(input);
    ASSERT_EQ(levels.size(), 2u);
    std::string first;
    for (int number = 0; number < 40; ++number)
        first += row(number) + "\r\n";
    EXPECT_EQ(levels[0], first);
    EXPECT_EQ(levels[1], "#$@.#\r\n");
}

// A collection laid out as published: each level followed by its title and author, levels
// apart by blank lines. Twice as many levels here was the fault.
TEST(Collection, TitlesAfterTheLevelsWithAHashAreTitlesNotLevels)
{
    const std::string text = "; Sample set\n"
                             "\n"
                             "####\n"
                             "#@.#\n"
                             "####\n"
                             "Title: Level #01\n"
                             "Author: someone #1\n"
                             "\n"
                             "#####\n"
                             "#+  #\n"
                             "#####\n"
                             "Title: Level #02\n";
    const auto levels = Levels(text);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].m_strTitle, "Level #01");
    EXPECT_EQ(levels[1].m_strTitle, "Level #02");
    EXPECT_EQ(text.substr(levels[0].m_nBegin, levels[0].m_nEnd - levels[0].m_nBegin),
              "####\n#@.#\n####\n");
    EXPECT_EQ(text.substr(levels[1].m_nBegin, levels[1].m_nEnd - levels[1].m_nBegin),
              "#####\n#+  #\n#####\n");
}

TEST(Collection, TitlesAboveTheLevelsAndCommentsAsTitles)
{
    const struct
    {
        const char* m_pName;
        std::string m_text;
        std::vector<std::string> m_titles;
    } cases[] = {
        {"title above", "Title: One\r\n####\r\n#@.#\r\n\r\nTitle:  Two \r\n####\r\n#@.#\r\n",
         {"One", "Two"}},
        {"comments above", ";  1\n\n####\n#@.#\n\n; 2\n; second level\n####\n#@.#\n",
         {"1", "second level"}},
        // The previous level's title is not taken for the next one's.
        {"title below, none above", "####\nTitle: A\n\n####\n", {"A", ""}},
        {"title below wins over a comment above", "; c\n####\ntitle: t\n", {"t"}},
        {"nothing", "####\n\n####\n", {"", ""}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> titles;
        for (const CCollectionLevel& level : Levels(c.m_text))
            titles.push_back(level.m_strTitle);
        EXPECT_EQ(titles, c.m_titles) << c.m_pName;
    }
}

// The byte range covers the level's lines with their line ends and nothing else, also where
// a level is cut to the rows the reader reads or ends the file without a line end.
TEST(Collection, ByteRangesCoverEachLevelsLines)
{
    std::string longLevel;
    for (int row = 0; row < 30; ++row)
        longLevel += "#  #\r\n";
    const std::string text = "Title: x\r\n" + longLevel + "\r\n##\r\n# #";
    const auto levels = Levels(text);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].m_nBegin, 10u);
    EXPECT_EQ(levels[0].m_nEnd, 10u + longLevel.size());
    EXPECT_EQ(levels[1].m_nBegin, 10u + longLevel.size() + 2);
    EXPECT_EQ(levels[1].m_nEnd, text.size());
    EXPECT_EQ(levels[1].m_strText, "##\r\n# #\r\n");
}

// Whatever the bytes, the levels are few: at most one per two lines, each line ended by CR LF
// and a level line.
TEST(Collection, AnyBytesGiveBoundedLevels)
{
    std::mt19937 random(12345);
    const std::string alphabet = "# %$@.*+\r\n\n-_|3\tx";
    for (int round = 0; round < 500; ++round)
    {
        std::string input(random() % 400, ' ');
        for (char& c : input)
            c = random() % 16 == 0 ? static_cast<char>(random() % 256)
                                   : alphabet[random() % alphabet.size()];
        size_t nLines = 1;
        for (char c : input)
            nLines += c == '\n' || c == '\r';

        const auto levels = Split(input);
        ASSERT_LE(levels.size(), (nLines + 1) / 2) << testing::PrintToString(input);
        for (const CCollectionLevel& level : Levels(input))
        {
            ASSERT_LE(level.m_nBegin, level.m_nEnd);
            ASSERT_LE(level.m_nEnd, input.size());
        }
        for (const auto& level : levels)
        {
            size_t start = 0;
            int nRows = 0;
            while (start < level.size())
            {
                const size_t end = level.find("\r\n", start);
                ASSERT_NE(end, std::string::npos) << testing::PrintToString(level);
                EXPECT_TRUE(IsLevelLine(std::string_view(level).substr(start, end - start)))
                    << testing::PrintToString(level);
                start = end + 2;
                ++nRows;
            }
            EXPECT_GE(nRows, 1);
        }
    }
}

} // namespace
