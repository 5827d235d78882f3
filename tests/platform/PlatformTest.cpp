#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "File.h"
#include "FullDisk.h"
#include "HeadlessPlatform.h"
#include "WholeFile.h"

namespace
{

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::span<const uint8_t> BytesOf(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat st;
    EXPECT_EQ(::lstat(path.c_str(), &st), 0);
    return st.st_mode;
}

// A private folder for each test.
class WholeFileTest : public ::testing::Test
{
protected:
    WholeFileTest()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() / (std::string("quovix_whole_") + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    ~WholeFileTest() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
};

} // namespace

TEST(File, ReadsBytesBack)
{
    const auto path = std::filesystem::temp_directory_path() / "quovix_file_test.bin";
    WriteAll(path, std::string("\0\r\n\xff", 4));
    CFile in;
    ASSERT_TRUE(in.Open(path.string(), CFile::modeRead));
    std::string read;
    uint8_t b;
    while (in.Read(b))
        read.push_back(static_cast<char>(b));
    EXPECT_EQ(read, std::string("\0\r\n\xff", 4));
    std::filesystem::remove(path);
}

TEST(File, MissingFileDoesNotOpen)
{
    CFile in;
    EXPECT_FALSE(in.Open("/nonexistent/quovix/level.xsb", CFile::modeRead));
    uint8_t b;
    EXPECT_FALSE(in.Read(b));
}

TEST_F(WholeFileTest, ReplacesAFileKeepingItsPermissionsAndLeavesNothingBeside)
{
    const auto target = m_dir / "level.xsb";
    WriteAll(target, "old level\r\n");
    std::filesystem::permissions(target, std::filesystem::perms(0640));
    EXPECT_TRUE(WriteWholeFile(target.string(), BytesOf("new\r\n")));
    EXPECT_EQ(ReadAll(target), "new\r\n");
    EXPECT_EQ(ModeOf(target) & 07777, 0640u);
    EXPECT_EQ(FilesIn(m_dir), std::vector<std::string>{"level.xsb"});

    // A new file gets the mode any new file gets.
    const mode_t oldMask = ::umask(027);
    EXPECT_TRUE(WriteWholeFile((m_dir / "new.stp").string(), BytesOf("")));
    ::umask(oldMask);
    EXPECT_EQ(ModeOf(m_dir / "new.stp") & 07777, 0640u);
    EXPECT_EQ(ReadAll(m_dir / "new.stp"), "");
}

TEST_F(WholeFileTest, ALinkStaysALinkToTheNewBytes)
{
    std::filesystem::create_directories(m_dir / "real");
    WriteAll(m_dir / "real" / "level.xsb", "old");
    std::filesystem::create_symlink("real/level.xsb", m_dir / "link.xsb");
    EXPECT_TRUE(WriteWholeFile((m_dir / "link.xsb").string(), BytesOf("new")));
    EXPECT_TRUE(S_ISLNK(ModeOf(m_dir / "link.xsb")));
    EXPECT_EQ(ReadAll(m_dir / "real" / "level.xsb"), "new");
    EXPECT_EQ(FilesIn(m_dir / "real"), std::vector<std::string>{"level.xsb"});
}

// The system refuses to let the file grow past a limit, as a full disk would.
TEST_F(WholeFileTest, AWriteCutShortLeavesTheTargetAsItWas)
{
    const auto target = m_dir / "set.sok";
    const std::string old = "; three levels\n####\n#@.#\n#$ #\n####\n";
    WriteAll(target, old);
    const std::string big(100000, '#');

    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const CWriteOutcome outcome = WriteWholeFile(target.string(), BytesOf(big));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(outcome.m_result, CWriteOutcome::NOT_WRITTEN);
    EXPECT_EQ(outcome.m_strReason, std::strerror(EFBIG));
    EXPECT_EQ(ReadAll(target), old);
    EXPECT_EQ(FilesIn(m_dir), std::vector<std::string>{"set.sok"});
}

TEST_F(WholeFileTest, AFolderThatIsNotThereCreatesNothing)
{
    const CWriteOutcome outcome = WriteWholeFile((m_dir / "no" / "level.xsb").string(), BytesOf("x"));
    EXPECT_EQ(outcome.m_result, CWriteOutcome::NOT_CREATED);
    EXPECT_EQ(outcome.m_strReason, std::strerror(ENOENT));
    EXPECT_TRUE(FilesIn(m_dir).empty());
}

// A real full disk.
TEST_F(WholeFileTest, AFullDiskLeavesTheTargetAsItWas)
{
    const auto disk = m_dir / "disk";
    std::filesystem::create_directories(disk);
    const CFullDisk full(disk);
    if (!full.IsMounted())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const auto target = disk / "set.sok";
    const std::string old(8000, '#');
    WriteAll(target, old);
    full.Fill();
    const CWriteOutcome outcome = WriteWholeFile(target.string(), BytesOf(std::string(20000, '#')));
    EXPECT_EQ(outcome.m_result, CWriteOutcome::NOT_WRITTEN);
    EXPECT_EQ(outcome.m_strReason, std::strerror(ENOSPC));
    EXPECT_EQ(ReadAll(target), old);
    EXPECT_EQ(FilesIn(disk), (std::vector<std::string>{"filler", "set.sok"}));
}

// Such files cannot be replaced; a rename would put a plain file in place of a device.
TEST_F(WholeFileTest, DevicesAndPipesAreWrittenIntoNotReplaced)
{
    EXPECT_TRUE(WriteWholeFile("/dev/null", BytesOf("steps")));
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));

    const CWriteOutcome full = WriteWholeFile("/dev/full", BytesOf("steps"));
    EXPECT_EQ(full.m_result, CWriteOutcome::NOT_WRITTEN);
    EXPECT_EQ(full.m_strReason, std::strerror(ENOSPC));

    // A pipe nobody reads: refused at once, not waited on.
    const auto pipe = m_dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const CWriteOutcome unread = WriteWholeFile(pipe.string(), BytesOf("steps"));
    EXPECT_EQ(unread.m_result, CWriteOutcome::NOT_CREATED);
    EXPECT_EQ(unread.m_strReason, std::strerror(ENXIO));
    EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));
}

// Before, a pipe hung the reader, and /dev/zero grew the memory until the program aborted.
TEST_F(WholeFileTest, ReadsRegularFilesWholeAndRefusesTheRestBeforeReading)
{
    const auto level = m_dir / "level.xsb";
    WriteAll(level, "####\n#@.#\n");
    const auto pipe = m_dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct
    {
        std::string m_path;
        uint64_t m_nMaxBytes;
        CReadOutcome::EResult m_result;
        std::string m_bytes;
    } cases[] = {
        {level.string(), 1 << 20, CReadOutcome::READ, "####\n#@.#\n"},
        {level.string(), 10, CReadOutcome::READ, "####\n#@.#\n"},   // exactly the bound
        {level.string(), 9, CReadOutcome::TOO_LARGE, ""},
        {m_dir.string(), 1 << 20, CReadOutcome::NOT_REGULAR, ""},
        {pipe.string(), 1 << 20, CReadOutcome::NOT_REGULAR, ""},   // no writer: no wait
        {"/dev/zero", 1 << 20, CReadOutcome::NOT_REGULAR, ""},
        {(m_dir / "missing").string(), 1 << 20, CReadOutcome::NOT_OPENED, ""},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> bytes{'x'};
        const CReadOutcome outcome = ReadWholeFile(c.m_path, c.m_nMaxBytes, bytes);
        EXPECT_EQ(outcome.m_result, c.m_result) << c.m_path << " " << c.m_nMaxBytes;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.m_bytes) << c.m_path;
        EXPECT_EQ(outcome.m_strReason, c.m_result == CReadOutcome::NOT_OPENED ? std::strerror(ENOENT) : "");
    }
}

TEST(HeadlessPlatform, AnswersDialogsFromTheQueueThenCancels)
{
    CHeadlessPlatform platform;
    platform.QueueDialogPath("/levels/first.level.xsb");
    const auto chosen = platform.OpenFileDialog({"xsb", "NewXsb.xsb", "图形(*.xsb)|*.xsb||"});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->strPathName, "/levels/first.level.xsb");
    EXPECT_EQ(chosen->strFileName, "first.level.xsb");
    // The first dialog used up the one queued path, so this one counts as cancelled, yet it is
    // recorded.
    EXPECT_FALSE(platform.SaveFileDialog({"xsb", "x.xsb", ""}));
    ASSERT_EQ(platform.m_dialogs.size(), 2u);
    EXPECT_EQ(platform.m_dialogs[0].strProposedName, "NewXsb.xsb");
}
