#pragma once
// One run of quovix-solve over its level files: every level of every file in order, one line
// per level on out; messages of the reader and the validation on err.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Options.h"

// Returns the exit status: 0 when every level ended solved or already solved (or was only
// printed), 1 when one did not, 2 when a file could not be read or written.
int RunBatch(const CSolveOptions& options, std::FILE* out, std::FILE* err);

// The workers that solve nLevels levels at once when nWorkers are allowed, and the memory
// limit of each level's search: an even share of nMaxBytes among them (0: no limit, for all).
unsigned WorkersFor(size_t nLevels, unsigned nWorkers);
uint64_t MemoryShare(uint64_t nMaxBytes, unsigned nWorkersUsed);
