// Save writes a level back into its file in the file's own form: an unchanged level leaves
// the file as it was, a changed one changes only the characters of its changed cells.

#include <sys/stat.h>

#include <algorithm>

#include "DocTestSupport.h"

namespace
{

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
    const auto paths = RealLevels();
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

namespace
{
const std::string ONE = "Title: One\n#####\n#@$.#\n#####\n";
const std::string TWO = "\nTitle: Two\n######\n#@ $.#\n######\n";
const std::string TWO_EDITED = "\nTitle: Two\n######\n#@$ .#\n######\n";
const std::string ADDED = "\nTitle: Added\n####\n#@*#\n####\n";
} // namespace

// Before, Save wrote what the document had read over whatever the file held by then: a level
// another program had added was gone.
TEST_F(DocTest, AFileChangedSinceItWasReadIsNotOverwrittenUnasked)
{
    struct CCase
    {
        const char* name;
        std::string changed;                 // the file as another program left it
        std::vector<EChangedFileAnswer> answers;
        std::string saved;
        bool bSaved;
    };
    const CCase cases[] = {
        {"CancelLeavesTheirFile", ADDED + ONE + TWO, {EChangedFileAnswer::Cancel}, ADDED + ONE + TWO, false},
        {"RereadPutsTheLevelInItsPlaceThere", ADDED + ONE + TWO + ADDED, {EChangedFileAnswer::Reread},
         ADDED + ONE + TWO_EDITED + ADDED, true},
        {"OverwriteWritesTheFileAsRead", ADDED + ONE + TWO, {EChangedFileAnswer::Overwrite}, ONE + TWO_EDITED, true},
        // The level itself changed there: it goes in place of the level of its number.
        {"RereadOfAChangedLevelTakesTheLevelOfItsNumber", ONE + "\nTitle: Two\n######\n#@ *.#\n######\n; end\n",
         {EChangedFileAnswer::Reread}, ONE + TWO_EDITED + "; end\n", true},
        // No level of its number is left: it goes after the rest.
        {"RereadOfAFileWithoutItsLevelAddsIt", ONE, {EChangedFileAnswer::Reread}, ONE + "\n######\n#@$ .#\n######\n", true},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFileBytes(Path("set.sok"), ONE + TWO);
        const std::string read = ReadFileBytes(Path("set.sok"));
        // The second level, as the window opens it.
        m_doc.LoadLevel({reinterpret_cast<const uint8_t*>(read.data()), read.size()}, Path("set.sok"), ONE.size(),
                        read.size());
        ASSERT_TRUE(m_doc.EditCell({1, 2}, CELL_BOX));
        ASSERT_TRUE(m_doc.EditCell({1, 3}, CELL_FLOOR));
        WriteFileBytes(Path("set.sok"), c.changed);
        m_platform.ClearRecords();
        m_platform.m_changedFileAnswers.assign(c.answers.begin(), c.answers.end());

        EXPECT_EQ(m_doc.OnSaveLevel(), c.bSaved);
        EXPECT_EQ(m_platform.m_changedFileQuestions, std::vector<std::string>{Path("set.sok")});
        EXPECT_EQ(ReadFileBytes(Path("set.sok")), c.saved);
        EXPECT_EQ(m_doc.IsModified(), !c.bSaved);
        EXPECT_TRUE(m_platform.m_messages.empty());
        if (!c.bSaved)
            continue;
        // The next save knows the file as it wrote it.
        m_platform.ClearRecords();
        ASSERT_TRUE(m_doc.EditCell({1, 4}, CELL_BOX_ON_GOAL));
        ASSERT_TRUE(m_doc.EditCell({1, 2}, CELL_FLOOR));
        EXPECT_TRUE(m_doc.OnSaveLevel());
        EXPECT_TRUE(m_platform.m_changedFileQuestions.empty());
        std::string again = c.saved;
        again.replace(again.find("#@$ .#"), 6, "#@  *#");
        EXPECT_EQ(ReadFileBytes(Path("set.sok")), again);
    }
}

TEST_F(DocTest, AFileAsItWasReadOrGoneIsSavedWithoutAQuestion)
{
    WriteFileBytes(Path("set.sok"), ONE + TWO);
    ASSERT_TRUE(m_doc.OpenLevelFile(Path("set.sok")));
    struct stat before;
    ASSERT_EQ(::stat(Path("set.sok").c_str(), &before), 0);
    // Nothing changed: nothing is written, not even the file's time.
    for (int direction = 0; direction < 4; ++direction)
        m_doc.Move(direction);
    EXPECT_TRUE(m_doc.OnSaveLevel());
    struct stat after;
    ASSERT_EQ(::stat(Path("set.sok").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    // A file that is gone loses nothing: it is written again.
    std::filesystem::remove(Path("set.sok"));
    EXPECT_TRUE(m_doc.EditCell({1, 2}, CELL_FLOOR));
    EXPECT_TRUE(m_doc.EditCell({1, 3}, CELL_BOX_ON_GOAL));
    EXPECT_TRUE(m_doc.OnSaveLevel());
    EXPECT_TRUE(m_platform.m_changedFileQuestions.empty());
    EXPECT_EQ(ReadFileBytes(Path("set.sok")), "Title: One\n#####\n#@ *#\n#####\n" + TWO);
}
