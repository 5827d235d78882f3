#include "SmallLevel.h"

#include <vector>

std::string SmallLevelText(const uint8_t* data, size_t size)
{
    if (size < 3)
        return "";
    const int rows = 1 + data[0] % 7, cols = 1 + data[1] % 7, boxes = 1 + data[2] % 3;
    size_t next = 3;
    auto take = [&] { return next < size ? data[next++] : 0; };
    // The drawn cells inside a frame of walls.
    const int width = cols + 2;
    std::string cells((rows + 2) * width, '#');
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col)
            cells[row * width + col] = take() % 6 == 0 ? '#' : ' ';
    auto cellAt = [&](uint8_t byte) { return (1 + byte / cols % rows) * width + 1 + byte % cols; };
    cells[cellAt(take())] = '@';
    for (int k = 0; k < boxes; ++k)
        cells[cellAt(take())] = '$';
    for (int k = 0; k < boxes; ++k)
    {
        char& cell = cells[cellAt(take())];
        cell = cell == '$' ? '*' : cell == '@' ? '+' : '.';
    }
    std::string text;
    for (int row = 0; row < rows + 2; ++row)
        text += cells.substr(row * width, width) + "\n";
    return text;
}

bool DrawSmallLevel(std::mt19937& random, CTestBoard& level, std::string& text)
{
    std::vector<uint8_t> bytes(64);
    for (int tried = 0; tried < 100000; ++tried)
    {
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(random());
        text = SmallLevelText(bytes.data(), bytes.size());
        std::string error;
        if (BoardFromLevelText(text, level, error))
            return true;
    }
    return false;
}
