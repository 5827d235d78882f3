#pragma once
// Lines a test computes held to the lines recorded in a file, letter for letter; with the named
// environment variable set to a file, the lines are written there instead, to be recorded anew.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline void ExpectRecordedLines(const std::vector<std::string>& lines, const char* recordVariable,
                                const char* recordedFile)
{
    if (const char* record = std::getenv(recordVariable))
    {
        std::ofstream out(record, std::ios::binary);
        for (const std::string& line : lines)
            out << line << '\n';
        ASSERT_TRUE(out.good()) << "cannot write " << record;
        return;
    }
    std::ifstream in(recordedFile, std::ios::binary);
    ASSERT_TRUE(in.good()) << "cannot read " << recordedFile;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    ASSERT_EQ(expected.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]);
}
