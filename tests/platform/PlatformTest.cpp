/*
 * Checks that CFile returns the bytes it wrote and fails on a missing path, and that
 * CHeadlessPlatform takes its dialog answers from a queue and records each request.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "File.h"
#include "HeadlessPlatform.h"

TEST(File, WritesAndReadsBytesBack)
{
    const auto path = (std::filesystem::temp_directory_path() / "quovix_file_test.bin").string();
    CFile out;
    ASSERT_TRUE(out.Open(path, CFile::modeCreateWrite));
    // Zero, line-end bytes and 255 would show up text-mode translation or an end mark mistaken for
    // data.
    for (uint8_t b : {uint8_t{0}, uint8_t{'\r'}, uint8_t{'\n'}, uint8_t{255}})
        ASSERT_TRUE(out.Write(b));
    ASSERT_TRUE(out.Close());

    CFile in;
    ASSERT_TRUE(in.Open(path, CFile::modeRead));
    std::string read;
    uint8_t b;
    while (in.Read(b))
        read.push_back(static_cast<char>(b));
    // The explicit length keeps the leading zero from ending the literal.
    EXPECT_EQ(read, std::string("\0\r\n\xff", 4));
    std::remove(path.c_str());
}

TEST(File, MissingFileDoesNotOpen)
{
    CFile in;
    EXPECT_FALSE(in.Open("/nonexistent/quovix/level.xsb", CFile::modeRead));
    uint8_t b;
    EXPECT_FALSE(in.Read(b));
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
