// quovix-solve: the batch solver over level files and collections.

#include <algorithm>
#include <cstdio>
#include <thread>

#include "BatchRun.h"
#include "Options.h"
#include "SearchBudget.h"

int main(int argc, char** argv)
{
    CSolveOptions options;
    const std::string error = ParseArguments(argc, argv, DefaultSearchBudget(),
                                             std::max(1u, std::thread::hardware_concurrency()),
                                             options);
    if (!error.empty())
    {
        std::fprintf(stderr, "quovix-solve: %s\nTry 'quovix-solve --help'.\n", error.c_str());
        return 2;
    }
    if (options.m_bHelp)
    {
        std::fputs(HELP_TEXT, stdout);
        // Help that cannot be written is no help given.
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
    }
    return RunBatch(options, stdout, stderr);
}
