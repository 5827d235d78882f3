#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "SearchWatch.h"

namespace
{

using namespace std::chrono_literals;

TEST(SearchWatch, RaisesTheCancelFlagOnceTheTimeIsUp)
{
    std::atomic<bool> cancel{false};
    CSearchProgress progress;
    CSearchWatch watch(0.05, cancel, progress, nullptr);
    // However slow the machine, the flag comes; the bound only keeps a broken watch from
    // hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (!cancel.load() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(cancel.load());
}

TEST(SearchWatch, WithoutALimitNeverCancelsAndEndsWhenTheSearchEnds)
{
    std::atomic<bool> cancel{false};
    CSearchProgress progress;
    {
        CSearchWatch watch(0, cancel, progress, nullptr);
        std::this_thread::sleep_for(20ms);
    }
    {
        CSearchWatch watch(1000, cancel, progress, nullptr);
    }
    EXPECT_FALSE(cancel.load());
}

TEST(SearchWatch, ShowsProgressOnOneLineAndErasesIt)
{
    std::atomic<bool> cancel{false};
    CSearchProgress progress;
    progress.m_nExpanded = 1234;
    progress.m_nStored = 56789;
    std::FILE* pOut = std::tmpfile();
    ASSERT_NE(pOut, nullptr);
    {
        CSearchWatch watch(0, cancel, progress, pOut);
        struct stat info{};
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (fstat(fileno(pOut), &info) == 0 && info.st_size == 0 &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(20ms);
    }
    std::rewind(pOut);
    std::string text;
    for (int c; (c = std::fgetc(pOut)) != EOF;)
        text.push_back(static_cast<char>(c));
    std::fclose(pOut);

    EXPECT_EQ(text.rfind("\rnodes expanded 1234, stored 56789, ", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    const std::string erase = "\r\x1b[K";
    ASSERT_GE(text.size(), erase.size());
    EXPECT_EQ(text.substr(text.size() - erase.size()), erase);
}

} // namespace
