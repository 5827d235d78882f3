#pragma once
// Shared fixture of the document tests: a document on a recording platform, levels given as
// text, boards compared as text, and a private folder for files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "HeadlessPlatform.h"
#include "LevelFile.h"
#include "QuovixDoc.h"
#include "StepFile.h"

// A step as the tests write it: row change, column change, push flag.
struct CStepSpec
{
    int dy, dx, push;
    bool operator==(const CStepSpec&) const = default;
};

inline void PrintTo(const CStepSpec& s, std::ostream* os)
{
    *os << "(" << s.dy << "," << s.dx << "," << s.push << ")";
}

inline std::vector<CStepSpec> SpecsOf(std::span<const CLineStep> steps)
{
    std::vector<CStepSpec> specs;
    for (const CLineStep step : steps)
        specs.push_back({step.Delta().m_row, step.Delta().m_col, step.IsPush() ? 1 : 0});
    return specs;
}

// One character per cell as the writer writes it; '?' for a code that is no cell.
inline std::string BoardText(const uint8_t* board)
{
    std::string text;
    for (int row = 0; row < BOARD_ROWS; ++row)
    {
        for (int col = 0; col < BOARD_COLS; ++col)
        {
            const char ch = CellCharOf(board[row * BOARD_COLS + col]);
            text += ch ? ch : '?';
        }
        text += '\n';
    }
    return text;
}

// The text of a board whose top left rows are given and whose every other cell is a wall.
inline std::string ExpectedBoard(const std::vector<std::string>& rows)
{
    std::string text;
    for (int row = 0; row < BOARD_ROWS; ++row)
    {
        std::string line = row < static_cast<int>(rows.size()) ? rows[row] : "";
        line.resize(BOARD_COLS, '#');
        text += line + '\n';
    }
    return text;
}

inline std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The level files of the real collections that the tests read (QUOVIX_MAPS_DIR): Microban I
// and XSokoban, one level each, a comment line above it, rows of their own length with spaces
// outside the walls, LF line ends.
inline std::vector<std::filesystem::path> RealLevels()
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

class DocTest : public ::testing::Test
{
protected:
    DocTest()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                (std::string("quovix_doc_") + info->test_suite_name() + "_" + info->name() + "_" +
                 std::to_string(::getpid())); // other checkouts may run the same test at once
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_platform.ClearRecords(); // what construction recorded
    }
    ~DocTest() override { std::filesystem::remove_all(m_dir); }

    // Reads a level from text as Open reads a file.
    void Load(const std::string& text, const std::string& name = "level.xsb")
    {
        m_doc.LoadLevel({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, name);
    }

    // Puts rows at the top left of a board of walls and commits it, as an editor would end up.
    void SetBoard(const std::vector<std::string>& rows)
    {
        uint8_t board[BOARD_CELLS];
        std::fill(std::begin(board), std::end(board), CELL_WALL);
        for (size_t row = 0; row < rows.size(); ++row)
            for (size_t col = 0; col < rows[row].size(); ++col)
            {
                static const std::string chars = " #$@.*+";
                static const uint8_t codes[] = {CELL_FLOOR, CELL_WALL, CELL_BOX, CELL_MAN,
                                                CELL_GOAL, CELL_BOX_ON_GOAL, CELL_MAN_ON_GOAL};
                board[row * BOARD_COLS + col] = codes[chars.find(rows[row][col])];
            }
        m_doc.SetBoard(board);
    }

    // Records these steps (row change, column change, push flag) as the line from the start;
    // they must fit the start position.
    void Record(std::initializer_list<CStepSpec> steps)
    {
        std::string bytes;
        for (const CStepSpec& step : steps)
            bytes += {static_cast<char>('1' + step.dy), static_cast<char>('1' + step.dx),
                      static_cast<char>('0' + step.push), ' '};
        std::optional<CSteps> line = ReadStepFile({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        ASSERT_TRUE(line);
        ASSERT_TRUE(m_doc.ReplaceSteps(std::move(*line)));
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    CHeadlessPlatform m_platform;
    CQuovixDoc m_doc{m_platform};
    std::filesystem::path m_dir;
};
