#include "SearchBudget.h"

#include <unistd.h>

uint64_t DefaultSearchBudget()
{
    const long nPages = sysconf(_SC_PHYS_PAGES);
    const long nPageSize = sysconf(_SC_PAGESIZE);
    if (nPages <= 0 || nPageSize <= 0)
        return 0;
    return static_cast<uint64_t>(nPages) * static_cast<uint64_t>(nPageSize) / 2;
}
