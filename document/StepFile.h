#pragma once
// The step file format over byte buffers: four bytes a step, "1" + row change, "1" + column
// change, "0" + push flag and a space, with no line ends, header or count.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "StepLine.h"

// The four bytes of each step.
std::vector<uint8_t> WriteStepFile(std::span<const CLineStep> steps);

// The steps of a step file, or none when the bytes are not a whole number of steps of the
// format, each a one-cell move up, right, down or left with push flag 0 or 1.
std::optional<CSteps> ReadStepFile(std::span<const uint8_t> bytes);
