#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Collection.h"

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
    // The reader looks for a wall among the first 30 bytes of a line, so the splitter does.
    {"WallAsThirtiethByteCounts", SPACES_29 + "#\n", {SPACES_29 + "#\r\n"}},
    {"WallAfterThirtiethByteDoesNot", SPACES_29 + " #\n", {}},
    // Only lines of level characters and spaces belong to a level, whatever "#" they hold.
    {"CommentWithWallIsNoRow", "; level #1\n####\n#@.#\n", {"####\r\n#@.#\r\n"}},
    {"TitleWithWallBetweenLevelsIsNoLevel", "####\n#@.#\nTitle: Level #01\n####\n#+ #\n",
     {"####\r\n#@.#\r\n", "####\r\n#+ #\r\n"}},
    {"TabOrDashEndsALevel", "####\n#\t@#\n# -#\n", {"####\r\n"}},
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

TEST(Collection, KeepsTheRowsTheReaderReadsOfALongBlock)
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
    for (int number = 0; number < 25; ++number)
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

// Whatever the bytes, the levels are few and small: at most one per two lines, each at most
// 25 lines, each line ended by CR LF and holding a wall among its first 30 bytes.
TEST(Collection, AnyBytesGiveBoundedLevels)
{
    std::mt19937 random(12345);
    const std::string alphabet = "# %$@.*+\r\n\n-x";
    for (int round = 0; round < 500; ++round)
    {
        std::string input(random() % 400, ' ');
        for (char& c : input)
            c = random() % 16 == 0 ? static_cast<char>(random() % 256)
                                   : alphabet[random() % alphabet.size()];
        size_t nLines = 1;
        for (char c : input)
            nLines += c == '\n';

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
                const std::string head = level.substr(start, std::min<size_t>(end - start, 30));
                EXPECT_NE(head.find_first_of("#%"), std::string::npos)
                    << testing::PrintToString(level);
                start = end + 2;
                ++nRows;
            }
            EXPECT_GE(nRows, 1);
            EXPECT_LE(nRows, 25);
        }
    }
}

} // namespace
