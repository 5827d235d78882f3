// Save writes a level back into its file in the file's own form: an unchanged level leaves
// the file as it was, a changed one changes only the characters of its changed cells.

#include <algorithm>

#include "DocTestSupport.h"

namespace
{

// The level files of the real collections: one level each, a comment line above it, rows of
// their own length with spaces outside the walls, LF line ends.
std::vector<std::filesystem::path> RealLevelFiles()
{
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(QUOVIX_MAPS_DIR))
    {
        const std::string name = entry.path().filename().string();
        if ((name.starts_with("microban01_") || name.starts_with("xsokoban00")) && name.ends_with(".sok"))
            paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

struct CEdit
{
    CCell cell;
    uint8_t code;
};

} // namespace

// Before, any Save wrote the level as the writer writes a new file: padded to its bounding
// box with walls, CR LF, the spaces outside its walls turned into walls.
TEST_F(DocTest, SavingAnUnchangedLevelLeavesItsFileByteForByte)
{
    const auto paths = RealLevelFiles();
    ASSERT_EQ(paths.size(), 155u + 90u) << "cavepacker-data levels in " << QUOVIX_MAPS_DIR;
    for (const auto& original : paths)
    {
        SCOPED_TRACE(original.string());
        const std::string bytes = ReadFileBytes(original);
        const std::string path = Path("level.sok");
        WriteFileBytes(path, bytes);
        ASSERT_TRUE(m_doc.OpenLevelFile(path));
        // In the middle of a game, and after an edit taken back.
        for (int direction = 0; direction < 4; ++direction)
            m_doc.Move(direction);
        const CCell corner{0, 0};
        const uint8_t code = m_doc.InitialBoard()[corner.Index()];
        ASSERT_TRUE(m_doc.EditCell(corner, CELL_BOX));
        ASSERT_TRUE(m_doc.EditCell(corner, code));
        ASSERT_TRUE(m_doc.IsModified());
        EXPECT_TRUE(m_doc.OnSaveLevel());
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
}

TEST_F(DocTest, ASavedChangeKeepsTheFormOfTheFile)
{
    struct CCase
    {
        const char* name;
        std::string file;
        std::vector<CEdit> edits;
        std::string saved;
    };
    const std::string prefix = "; comment\r\n\r\n";
    const CCase cases[] = {
        {"SpacesOutsideTheWallsAndShortRowsStay",
         prefix + "  ####\n###  #\n#.@$ #\n#  $.#\n######\n\nTitle: next\n",
         {{{2, 3}, CELL_FLOOR}, {{2, 4}, CELL_BOX}},
         prefix + "  ####\n###  #\n#.@ $#\n#  $.#\n######\n\nTitle: next\n"},
        {"EachLineKeepsItsLineEnd",
         "####\r\n#@.#\n#$ #\r\n####",
         {{{2, 2}, CELL_BOX_ON_GOAL}, {{1, 2}, CELL_FLOOR}, {{2, 1}, CELL_FLOOR}},
         "####\r\n#@ #\n# *#\r\n####"},
        {"ACellBeyondItsLineLengthensItByWhatItNeeds",
         "  #####\n  #@$.#\n  #####\n",
         {{{1, 9}, CELL_GOAL}},
         "  #####\n  #@$.###.\n  #####\n"},
        {"RowsBelowTheLevelTakeItsLineEnds",
         "####\r\n#@.#\r\n#$ #\r\n####",
         {{{5, 2}, CELL_FLOOR}},
         "####\r\n#@.#\r\n#$ #\r\n####\r\n#\r\n## \r\n"},
        // Before its first wall a line's characters hold no cells, and a TAB takes no column:
        // such a change cannot be made in place, and the level is written whole as Save As
        // writes it, in the file's line ends.
        {"ACellBeforeALinesFirstWallWritesTheLevelWhole",
         "x\n   ####\n  ##@.#\n  #$  #\n  #####\n",
         {{{1, 2}, CELL_FLOOR}, {{1, 3}, CELL_FLOOR}},
         "x\n######\n#  @.#\n##$  #\n######\n"},
        {"ATabWritesTheLevelWhole",
         "#####\n#@\t$.#\n#####\n",
         {{{1, 2}, CELL_FLOOR}, {{1, 3}, CELL_BOX_ON_GOAL}},
         "#####\n#@ *#\n#####\n"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFileBytes(Path("set.sok"), c.file);
        ASSERT_TRUE(m_doc.OpenLevelFile(Path("set.sok")));
        for (const CEdit& edit : c.edits)
            ASSERT_TRUE(m_doc.EditCell(edit.cell, edit.code));
        EXPECT_TRUE(m_doc.OnSaveLevel());
        EXPECT_EQ(ReadFileBytes(Path("set.sok")), c.saved);
        // Opened again and saved, it stays as it was saved.
        ASSERT_TRUE(m_doc.OpenLevelFile(Path("set.sok")));
        EXPECT_TRUE(m_doc.OnSaveLevel());
        EXPECT_EQ(ReadFileBytes(Path("set.sok")), c.saved);
    }
}
