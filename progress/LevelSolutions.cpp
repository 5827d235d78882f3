#include "LevelSolutions.h"

#include <algorithm>
#include <string_view>

namespace
{

constexpr std::string_view SOLUTION_WORD = "solution";

struct CLine
{
    std::string_view m_text;   // without its line end
    size_t m_nNext;            // the first byte of the next line
};

// The line that starts at nAt, ending at LF (a CR before it is the line end's) or at nTo.
CLine LineAt(std::span<const uint8_t> bytes, size_t nAt, size_t nTo)
{
    const auto* pBegin = bytes.data() + nAt;
    const auto* pLf = std::find(pBegin, bytes.data() + nTo, uint8_t{'\n'});
    size_t nEnd = static_cast<size_t>(pLf - bytes.data());
    const size_t nNext = nEnd < nTo ? nEnd + 1 : nTo;
    if (nEnd > nAt && bytes[nEnd - 1] == '\r')
        --nEnd;
    return {{reinterpret_cast<const char*>(pBegin), nEnd - nAt}, nNext};
}

std::string_view Trim(std::string_view text)
{
    const size_t nFirst = text.find_first_not_of(" \t");
    if (nFirst == std::string_view::npos)
        return {};
    return text.substr(nFirst, text.find_last_not_of(" \t") - nFirst + 1);
}

// Whether the line opens a section, "Solution" or "Solution (name)" in any case, and its name.
bool IsSolutionLine(std::string_view text, std::string& name)
{
    text = Trim(text);
    if (text.size() < SOLUTION_WORD.size() ||
        !std::equal(SOLUTION_WORD.begin(), SOLUTION_WORD.end(), text.begin(),
                    [](char word, char c) { return word == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }))
        return false;
    std::string_view rest = Trim(text.substr(SOLUTION_WORD.size()));
    if (!rest.empty() && rest.front() == ':')   // "Solution: ..." is a note, not a section
        return false;
    if (rest.empty())
    {
        name.clear();
        return true;
    }
    if (rest.front() != '(' || rest.back() != ')')
        return false;
    name = Trim(rest.substr(1, rest.size() - 2));
    return true;
}

// A line of LURD: move letters, run-length counts and spaces, with one letter at least.
bool IsLurdLine(std::string_view text)
{
    return text.find_first_not_of("lurdLURD0123456789 \t") == std::string_view::npos &&
           text.find_first_of("lurdLURD") != std::string_view::npos;
}

bool IsBlank(std::string_view text)
{
    return Trim(text).empty();
}

} // namespace

std::vector<CFileSolution> ReadFileSolutions(std::span<const uint8_t> bytes, size_t nFrom, size_t nTo)
{
    nTo = std::min(nTo, bytes.size());
    std::vector<CFileSolution> solutions;
    std::string name;
    CFileSolution* pOpen = nullptr;
    for (size_t nAt = std::min(nFrom, nTo); nAt < nTo;)
    {
        const CLine line = LineAt(bytes, nAt, nTo);
        nAt = line.m_nNext;
        if (IsSolutionLine(line.m_text, name))
        {
            pOpen = &solutions.emplace_back(CFileSolution{name, {}});
            continue;
        }
        if (pOpen && IsLurdLine(line.m_text))
        {
            pOpen->m_strLurd.append(line.m_text);
            continue;
        }
        pOpen = nullptr;
    }
    // A heading without letters under it is no solution.
    std::erase_if(solutions, [](const CFileSolution& solution) { return solution.m_strLurd.empty(); });
    return solutions;
}

std::vector<uint8_t> WithFileSolutions(std::span<const uint8_t> bytes, size_t nLevelEnd, size_t nTo,
                                       const std::vector<CFileSolution>& solutions)
{
    nTo = std::min(nTo, bytes.size());
    nLevelEnd = std::min(nLevelEnd, nTo);
    // The level's own line ends: those of its last line.
    const bool bCrLf = nLevelEnd >= 2 && bytes[nLevelEnd - 1] == '\n' && bytes[nLevelEnd - 2] == '\r';
    const std::string_view lineEnd = bCrLf ? "\r\n" : "\n";

    size_t nAt = nLevelEnd;
    while (nAt < nTo)
    {
        const CLine line = LineAt(bytes, nAt, nTo);
        if (IsBlank(line.m_text))
            break;
        nAt = line.m_nNext;
    }
    std::vector<uint8_t> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nAt));
    // A last line without its line end gets one before the section.
    if (!out.empty() && out.back() != '\n')
        out.insert(out.end(), lineEnd.begin(), lineEnd.end());
    for (const CFileSolution& solution : solutions)
    {
        std::string section = "Solution";
        if (!solution.m_strName.empty())
            section += " (" + solution.m_strName + ")";
        section += lineEnd;
        section += solution.m_strLurd;
        section += lineEnd;
        out.insert(out.end(), section.begin(), section.end());
    }
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(nAt), bytes.end());
    return out;
}
