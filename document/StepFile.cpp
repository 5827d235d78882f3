#include "StepFile.h"

namespace
{
constexpr size_t STEP_BYTES = 4;
} // namespace

std::vector<uint8_t> WriteStepFile(std::span<const CLineStep> steps)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(steps.size() * STEP_BYTES);
    for (const CLineStep step : steps)
    {
        bytes.push_back(static_cast<uint8_t>('1' + step.Delta().m_row));
        bytes.push_back(static_cast<uint8_t>('1' + step.Delta().m_col));
        bytes.push_back(step.IsPush() ? '1' : '0');
        bytes.push_back(' ');
    }
    return bytes;
}

std::optional<CSteps> ReadStepFile(std::span<const uint8_t> bytes)
{
    if (bytes.size() % STEP_BYTES != 0)
        return std::nullopt;
    CSteps steps;
    steps.reserve(bytes.size() / STEP_BYTES);
    for (size_t at = 0; at < bytes.size(); at += STEP_BYTES)
    {
        const int push = bytes[at + 2] - '0';
        const std::optional<CLineStep> step = CLineStep::OfDelta(bytes[at] - '1', bytes[at + 1] - '1', push == 1);
        if (!step || (push != 0 && push != 1) || bytes[at + 3] != ' ')
            return std::nullopt;
        steps.push_back(*step);
    }
    return steps;
}
