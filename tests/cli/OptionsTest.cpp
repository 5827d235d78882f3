#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Options.h"

namespace
{

constexpr uint64_t DEFAULT_BYTES = 8ull << 30;
constexpr unsigned DEFAULT_WORKERS = 6;

std::string Parse(std::vector<const char*> args, CSolveOptions& options)
{
    args.insert(args.begin(), "quovix-solve");
    return ParseArguments(static_cast<int>(args.size()), args.data(), DEFAULT_BYTES, DEFAULT_WORKERS,
                          options);
}

TEST(Options, DefaultsSolveFewestPushesWithHalfTheMemoryAndNoOtherLimit)
{
    CSolveOptions options;
    ASSERT_EQ(Parse({"a.xsb", "b.sok"}, options), "");
    EXPECT_EQ(options.m_mode, ESolveMode::FewestPushes);
    EXPECT_EQ(options.m_nMaxNodes, 0u);
    EXPECT_EQ(options.m_nMaxBytes, DEFAULT_BYTES);
    EXPECT_EQ(options.m_dTimeLimit, 0);
    EXPECT_EQ(options.m_nWorkers, DEFAULT_WORKERS);
    EXPECT_EQ(options.m_strStepFile, "");
    EXPECT_FALSE(options.m_bPrint);
    EXPECT_FALSE(options.m_bHelp);
    EXPECT_EQ(options.m_files, (std::vector<std::string>{"a.xsb", "b.sok"}));
}

TEST(Options, NamesEveryMode)
{
    const std::pair<const char*, ESolveMode> modes[] = {{"any", ESolveMode::Any},
                                                        {"pushes", ESolveMode::FewestPushes},
                                                        {"moves", ESolveMode::FewestMoves},
                                                        {"strong", ESolveMode::Strong}};
    for (const auto& [name, mode] : modes)
    {
        CSolveOptions options;
        ASSERT_EQ(Parse({"--mode", name, "a.xsb"}, options), "") << name;
        EXPECT_EQ(options.m_mode, mode) << name;
        EXPECT_STREQ(SolveModeName(mode), name);
    }
}

TEST(Options, ReadsEveryOption)
{
    CSolveOptions options;
    ASSERT_EQ(Parse({"--mode", "moves", "--max-nodes", "5000", "--max-memory", "64",
                     "--time-limit", "2.5", "-j", "3", "--stp", "out.stp", "one.xsb"},
                    options),
              "");
    EXPECT_EQ(options.m_mode, ESolveMode::FewestMoves);
    EXPECT_EQ(options.m_nMaxNodes, 5000u);
    EXPECT_EQ(options.m_nMaxBytes, 64u << 20);
    EXPECT_EQ(options.m_dTimeLimit, 2.5);
    EXPECT_EQ(options.m_nWorkers, 3u);
    EXPECT_EQ(options.m_strStepFile, "out.stp");
    EXPECT_EQ(options.m_files, std::vector<std::string>{"one.xsb"});

    ASSERT_EQ(Parse({"--print", "--mode", "any", "--max-memory", "0", "x", "--", "--odd"}, options),
              "");
    EXPECT_EQ(options.m_mode, ESolveMode::Any);
    EXPECT_TRUE(options.m_bPrint);
    EXPECT_EQ(options.m_nMaxBytes, 0u);
    EXPECT_EQ(options.m_files, (std::vector<std::string>{"x", "--odd"}));

    ASSERT_EQ(Parse({"--optimize", "pushes", "--start", "s.lurd", "one.xsb"}, options), "");
    EXPECT_TRUE(options.m_bOptimize);
    EXPECT_EQ(options.m_optimizeMetric, EOptimizeMetric::Pushes);
    EXPECT_EQ(options.m_strStartFile, "s.lurd");
}

// The cores are shared between the levels solved at once and the threads of each: --threads
// alone lowers the default number of levels so that the two multiplied stay within the cores;
// given both, both hold; given neither, the run decides the threads once it knows the levels.
TEST(Options, ThreadsAndLevelsShareTheCores)
{
    const struct
    {
        std::vector<const char*> args;
        unsigned workers, threads;
    } cases[] = {
        {{"a"}, DEFAULT_WORKERS, 0},
        {{"--threads", "2", "a"}, DEFAULT_WORKERS / 2, 2},
        {{"--threads", "4", "a"}, 1, 4},
        {{"--threads", "64", "a"}, 1, 64},
        {{"--threads", "2", "-j", "5", "a"}, 5, 2},
    };
    for (const auto& test : cases)
    {
        CSolveOptions options;
        ASSERT_EQ(Parse(test.args, options), "");
        EXPECT_EQ(options.m_nWorkers, test.workers) << testing::PrintToString(test.args);
        EXPECT_EQ(options.m_nThreads, test.threads) << testing::PrintToString(test.args);
        EXPECT_EQ(options.m_nCores, DEFAULT_WORKERS);
    }
}

TEST(Options, HelpWinsOverEverythingElse)
{
    CSolveOptions options;
    EXPECT_EQ(Parse({"--bogus", "--help"}, options), "unknown option '--bogus'");
    EXPECT_EQ(Parse({"--help", "--bogus"}, options), "");
    EXPECT_TRUE(options.m_bHelp);
    EXPECT_EQ(Parse({"-h"}, options), "");
    EXPECT_TRUE(options.m_bHelp);
}

struct CBadCase
{
    std::vector<const char*> args;
    const char* error;
};

TEST(Options, RefusesWhatCannotBeUsed)
{
    const CBadCase cases[] = {
        {{}, "no level file given"},
        {{"--mode", "fast", "a"}, "--mode takes any, pushes, moves or strong, not 'fast'"},
        {{"a", "--mode"}, "option '--mode' needs a value"},
        {{"--max-nodes", "-5", "a"}, "--max-nodes takes a whole number, not '-5'"},
        {{"--max-nodes", "12k", "a"}, "--max-nodes takes a whole number, not '12k'"},
        {{"--max-nodes", "", "a"}, "--max-nodes takes a whole number, not ''"},
        {{"--max-memory", "1.5", "a"}, "--max-memory takes a whole number of megabytes, not '1.5'"},
        {{"--max-memory", "17592186044416", "a"},
         "--max-memory takes a whole number of megabytes, not '17592186044416'"},
        {{"--time-limit", "-1", "a"}, "--time-limit takes a number of seconds, not '-1'"},
        {{"--time-limit", "inf", "a"}, "--time-limit takes a number of seconds, not 'inf'"},
        {{"--time-limit", "1e3", "a"}, "--time-limit takes a number of seconds, not '1e3'"},
        {{"--stp", "", "a"}, "--stp needs a file name"},
        {{"--stp", "s.stp", "a", "b"}, "--stp needs a run over one file of one level"},
        {{"--stp", "s.stp", "--print", "a"}, "--print solves nothing, so it cannot write a step file"},
        {{"--optimize", "time", "a"}, "--optimize takes moves or pushes, not 'time'"},
        {{"--start", "s.lurd", "a"}, "--start gives a solution to --optimize, which is missing"},
        {{"--optimize", "moves", "--start", "s.lurd", "a", "b"}, "--start needs a run over one file of one level"},
        {{"--optimize", "pushes", "--print", "a"}, "--print solves nothing, so there is nothing to optimize"},
        {{"--write-solutions", "--print", "a"}, "--print solves nothing, so it has no solutions to write"},
        {{"-j", "0", "a"}, "-j takes a number of levels from 1 to 4096, not '0'"},
        {{"-j", "two", "a"}, "-j takes a number of levels from 1 to 4096, not 'two'"},
        {{"-j", "5000", "a"}, "-j takes a number of levels from 1 to 4096, not '5000'"},
        {{"--threads", "0", "a"}, "--threads takes a number of threads from 1 to 4096, not '0'"},
        {{"--threads", "all", "a"}, "--threads takes a number of threads from 1 to 4096, not 'all'"},
        {{"-j4", "a"}, "unknown option '-j4'"},
        {{"-x", "a"}, "unknown option '-x'"},
        {{"--mode=any", "a"}, "unknown option '--mode=any'"},
    };
    for (const auto& bad : cases)
    {
        CSolveOptions options;
        EXPECT_EQ(Parse(bad.args, options), bad.error)
            << testing::PrintToString(std::vector<std::string>(bad.args.begin(), bad.args.end()));
    }
}

} // namespace
