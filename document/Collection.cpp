#include "Collection.h"

#include <algorithm>
#include <string_view>

#include "LevelText.h"

namespace
{

std::vector<CTextLine> SplitLines(std::span<const uint8_t> bytes)
{
    std::vector<CTextLine> lines;
    for (size_t start = TextStart(bytes); start < bytes.size();)
    {
        lines.push_back(LineAt(bytes, start));
        start = lines.back().m_nNext;
    }
    return lines;
}

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsBlank(std::string_view text)
{
    return Trim(text).empty();
}

// The value of a "Title:" line (any case), or false.
bool TitleOf(std::string_view text, std::string& title)
{
    constexpr std::string_view KEY = "title:";
    text = Trim(text);
    if (text.size() < KEY.size() ||
        !std::equal(KEY.begin(), KEY.end(), text.begin(),
                    [](char key, char c) { return key == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }))
        return false;
    title = Trim(text.substr(KEY.size()));
    return true;
}

// A run of level lines, by line index: [m_nFirst, m_nLast].
struct CBlock
{
    size_t m_nFirst;
    size_t m_nLast;
};

} // namespace

std::vector<CCollectionLevel> SplitCollection(const uint8_t* bytes, size_t size)
{
    const std::vector<CTextLine> lines = SplitLines({bytes, size});
    auto text = [&](size_t i) {
        return std::string_view(reinterpret_cast<const char*>(bytes) + lines[i].m_nBegin,
                                lines[i].m_nEnd - lines[i].m_nBegin);
    };

    std::vector<CBlock> blocks;
    for (size_t i = 0; i < lines.size(); ++i)
        if (IsLevelLine(text(i)))
        {
            if (!blocks.empty() && blocks.back().m_nLast + 1 == i)
                blocks.back().m_nLast = i;
            else
                blocks.push_back({i, i});
        }

    // The lines right below a block, down to the first blank line or the next block: where a
    // layout that puts titles after the levels puts them.
    auto tailEnd = [&](size_t k) {
        const size_t limit = k + 1 < blocks.size() ? blocks[k + 1].m_nFirst : lines.size();
        size_t i = blocks[k].m_nLast + 1;
        while (i < limit && !IsBlank(text(i)))
            ++i;
        return i;
    };

    std::vector<CCollectionLevel> levels;
    for (size_t k = 0; k < blocks.size(); ++k)
    {
        const CBlock& block = blocks[k];
        CCollectionLevel level;
        level.m_nBegin = lines[block.m_nFirst].m_nBegin;
        level.m_nEnd = lines[block.m_nLast].m_nNext;
        for (size_t i = block.m_nFirst; i <= block.m_nLast; ++i)
        {
            level.m_strText.append(text(i));
            level.m_strText.append("\r\n");
        }

        bool bTitled = false;
        const size_t tail = tailEnd(k);
        for (size_t i = block.m_nLast + 1; i < tail && !bTitled; ++i)
            bTitled = TitleOf(text(i), level.m_strTitle);
        const size_t aboveFrom = k > 0 ? tailEnd(k - 1) : 0;
        for (size_t i = aboveFrom; i < block.m_nFirst && !bTitled; ++i)
            bTitled = TitleOf(text(i), level.m_strTitle);
        const size_t gapFrom = k > 0 ? blocks[k - 1].m_nLast + 1 : 0;
        for (size_t i = block.m_nFirst; i > gapFrom && !bTitled; --i)
        {
            const std::string_view comment = Trim(text(i - 1));
            if (!comment.empty() && comment.front() == ';')
            {
                level.m_strTitle = Trim(comment.substr(1));
                bTitled = true;
            }
        }
        levels.push_back(std::move(level));
    }
    return levels;
}
