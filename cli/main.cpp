// quovix-solve: the batch solver over level files and collections.

#include <unistd.h>

#include <cstdio>

#include "BatchRun.h"
#include "Options.h"

namespace
{

uint64_t HalfOfPhysicalMemory()
{
    const long nPages = sysconf(_SC_PHYS_PAGES);
    const long nPageSize = sysconf(_SC_PAGESIZE);
    return nPages > 0 && nPageSize > 0
               ? static_cast<uint64_t>(nPages) * static_cast<uint64_t>(nPageSize) / 2
               : 0;
}

} // namespace

int main(int argc, char** argv)
{
    CSolveOptions options;
    const std::string error = ParseArguments(argc, argv, HalfOfPhysicalMemory(), options);
    if (!error.empty())
    {
        std::fprintf(stderr, "quovix-solve: %s\nTry 'quovix-solve --help'.\n", error.c_str());
        return 2;
    }
    if (options.m_bHelp)
    {
        std::fputs(HELP_TEXT, stdout);
        return 0;
    }
    return RunBatch(options, stdout, stderr);
}
