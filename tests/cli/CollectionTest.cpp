#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Collection.h"

namespace
{

std::vector<std::string> Split(const std::string& text)
{
    return SplitCollection(reinterpret_cast<const uint8_t*>(text.data()), text.size());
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
    // A comment with a wall character next to a level reads as a row of that level.
    {"CommentWithWallJoinsTheLevel", "; level #1\n####\n#@.#\n", {"; level #1\r\n####\r\n#@.#\r\n"}},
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
    std::string input;
    for (int row = 0; row < 40; ++row)
        input += "#" + std::to_string(row) + "\n";
    input += "\n#next\n";
    const auto levels = Split(input);
    ASSERT_EQ(levels.size(), 2u);
    std::string first;
    for (int row = 0; row < 25; ++row)
        first += "#" + std::to_string(row) + "\r\n";
    EXPECT_EQ(levels[0], first);
    EXPECT_EQ(levels[1], "#next\r\n");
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
