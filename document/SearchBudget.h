#pragma once
// The memory a solve may give its search nodes when the user sets no limit.

#include <cstdint>

// Half of the machine's physical memory; 0 (no limit) where the machine does not say.
uint64_t DefaultSearchBudget();
