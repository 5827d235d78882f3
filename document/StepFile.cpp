#include "StepFile.h"

#include "Cell.h"

namespace
{
constexpr size_t STEP_BYTES = 4;
} // namespace

std::vector<uint8_t> WriteStepFile(const CStep* pFirst)
{
    std::vector<uint8_t> bytes;
    for (const CStep* pStep = pFirst; pStep; pStep = pStep->m_pNext)
    {
        bytes.push_back(static_cast<uint8_t>('1' + pStep->m_dy));
        bytes.push_back(static_cast<uint8_t>('1' + pStep->m_dx));
        bytes.push_back(static_cast<uint8_t>('0' + pStep->m_push));
        bytes.push_back(' ');
    }
    return bytes;
}

std::optional<CStepChain> ReadStepFile(std::span<const uint8_t> bytes)
{
    if (bytes.size() % STEP_BYTES != 0)
        return std::nullopt;
    CStepChain chain;
    CStep* pLast = nullptr;
    for (size_t at = 0; at < bytes.size(); at += STEP_BYTES)
    {
        const int dy = bytes[at] - '1', dx = bytes[at + 1] - '1', push = bytes[at + 2] - '0';
        if (DirectionOf(dy, dx) < 0 || (push != 0 && push != 1) || bytes[at + 3] != ' ')
            return std::nullopt;
        CStep* pStep = new CStep{static_cast<int8_t>(dy), static_cast<int8_t>(dx), static_cast<uint8_t>(push)};
        if (pLast)
            pLast->m_pNext = pStep;
        else
            chain.Reset(pStep);
        pLast = pStep;
    }
    return chain;
}
