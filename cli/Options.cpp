#include "Options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <cmath>
#include <cstring>

const char* const HELP_TEXT =
    "Usage: quovix-solve [OPTION]... LEVEL_FILE...\n"
    "Solves every level of every file, in order, and prints one line per level on stdout:\n"
    "\n"
    "  level=FILE#N status=STATUS pushes=P moves=M nodes=E seconds=S lurd=LURD\n"
    "\n"
    "  N       the level's number in its file, from 1\n"
    "  STATUS  solved; already-solved (no box off a goal); no-solution; invalid (not playable:\n"
    "          not exactly one man, an open outer wall, a box or goal out of the man's reach,\n"
    "          or unequal numbers of boxes and goals); stopped (a limit ended the search)\n"
    "  P M     pushes and moves of the solution (solved levels only)\n"
    "  E       nodes the search expanded\n"
    "  S       seconds the search took\n"
    "  LURD    the solution, one letter per move: l u r d walk, L U R D push (solved only)\n"
    "\n"
    "A file holds one level or a collection of levels. Each level is a block of level\n"
    "lines: lines made only of level characters that hold a wall; any other line (titles\n"
    "such as \"Title: Level #1\", comments such as \"; level #1\", blank lines) separates\n"
    "the levels. A file without such a line reads as one level made of walls only\n"
    "(invalid). Each level is read as the window's Open reads a file: \"#\" or \"%\" wall,\n"
    "space, \"-\" or \"_\" floor, \"$\" or \"b\" box, \"@\" or \"r\" man, \".\" or \"O\" goal,\n"
    "\"*\" or \"B\" box on goal, \"+\" or \"R\" man on goal; a TAB in a row takes no column;\n"
    "a count repeats the character after it and \"|\" starts the next row (\"4#|#@.#|4#\");\n"
    "lines may end in CR LF, LF or CR, and a UTF-8 byte-order mark is skipped. A level of\n"
    "more than 25 rows or 30 columns is invalid, not cut. Messages of the reader and of\n"
    "the validation go to stderr after the level's name (FILE#N: ); an invalid level\n"
    "always says why there.\n"
    "\n"
    "Options:\n"
    "  --mode any|pushes|moves|strong\n"
    "                           any solution, fewest pushes (the default), fewest moves,\n"
    "                           or any solution found fast on large levels\n"
    "  --max-nodes N            stop a level's search after N expanded nodes\n"
    "                           (default: no limit)\n"
    "  --max-memory MB          stop a level's search when its nodes take MB megabytes\n"
    "                           (1 MB = 1048576 bytes; default: half of the physical\n"
    "                           memory; 0: no limit)\n"
    "  --time-limit SECONDS     stop a level's search after SECONDS seconds, fractions\n"
    "                           allowed (default: no limit; a limit longer than the\n"
    "                           clock counts, some 290 years, is none)\n"
    "  -j N                     solve N levels at once (default: the number of cores);\n"
    "                           lines still come in input order, each level keeps its\n"
    "                           own time and node limits, and the memory limit is split\n"
    "                           evenly between the levels being solved\n"
    "  --threads N              run a strong search's searches side by side on N threads\n"
    "                           (default: the cores left to each level by -j, at least\n"
    "                           one); given alone, it lowers the default of -j so that\n"
    "                           levels times threads stays within the cores; a level's\n"
    "                           memory limit is split between its threads\n"
    "  --stp FILE               write the solution as a step file: four bytes per move,\n"
    "                           '1'+row change, '1'+column change, '0'+push (1 or 0) and\n"
    "                           a space; only for a run over one file of one level,\n"
    "                           never the level file itself; a level solved as it\n"
    "                           stands gets an empty step file\n"
    "  --optimize moves|pushes  improve the solution by fewest moves (then pushes) or fewest\n"
    "                           pushes (then moves): the strong mode solves first and the\n"
    "                           optimizer takes what is left of the time limit, on the\n"
    "                           threads --threads gives a level; the line shows the\n"
    "                           improved solution, and a limit that ends the optimizing\n"
    "                           early leaves the best one found by then\n"
    "  --start FILE             with --optimize, the solution to improve instead: LURD\n"
    "                           letters in FILE, run lengths allowed (\"3r\"); only for a\n"
    "                           run over one file of one level\n"
    "  --write-solutions        write each solution found into its level file, under its\n"
    "                           level, as a section \"Solution\" (\"Solution (pushes)\" or\n"
    "                           \"Solution (moves)\" in those modes and optimizations) and a\n"
    "                           line of LURD, unless the file holds it already; every other\n"
    "                           byte of the file stays, and each file is written whole or\n"
    "                           not at all once its levels are done\n"
    "  --print                  solve nothing: write each level to stdout as the level\n"
    "                           writer saves it (CR LF lines), with an empty line between\n"
    "                           levels\n"
    "  --help                   show this text\n"
    "\n"
    "A search that runs longer than a second shows its progress on one line of stderr\n"
    "(nodes expanded, nodes stored, seconds) when stderr is a terminal and one level is\n"
    "solved at a time. A stopped search is\n"
    "reported as stopped, never as no-solution.\n"
    "\n"
    "Exit status: 0 when every level ended solved or already-solved, and after --print;\n"
    "1 when any level did not; 2 for a wrong command line, a file that cannot be read\n"
    "(not a regular file, larger than 64 MiB, not text) or results that cannot be written.\n"
    "Files are read and answered one after another: a file that cannot be read is named\n"
    "on stderr in its turn, and the levels of the other files are still solved.\n";

namespace
{

// Accepts decimal digits only. from_chars takes no leading space or sign for an unsigned type, the
// ptr test refuses trailing text such as "12x", and a number above UINT64_MAX comes back as an
// error instead of wrapping.
bool ParseCount(const char* text, uint64_t& value)
{
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    return *text != '\0' && result.ec == std::errc() && result.ptr == end;
}

bool ParseSeconds(const char* text, double& value)
{
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value, std::chars_format::fixed);
    if (*text == '\0' || result.ptr != end)
        return false;
    // More seconds than a double holds is as good as no limit; fewer than it tells from none
    // is a limit of nothing.
    if (result.ec == std::errc::result_out_of_range)
    {
        const std::string_view whole(text, std::find(text, end, '.'));
        value = whole.find_first_not_of('0') != std::string_view::npos ? 0 : std::numeric_limits<double>::min();
        return true;
    }
    return result.ec == std::errc() && std::isfinite(value) && value >= 0;
}

} // namespace

std::string ParseArguments(int argc, const char* const* argv, uint64_t nDefaultMaxBytes,
                           unsigned nDefaultWorkers, CSolveOptions& options)
{
    options = CSolveOptions{};
    options.m_nMaxBytes = nDefaultMaxBytes;
    options.m_nWorkers = nDefaultWorkers;
    options.m_nCores = nDefaultWorkers;
    bool bWorkersGiven = false;
    bool bOptionsEnd = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (bOptionsEnd || arg.empty() || arg[0] != '-')
        {
            options.m_files.push_back(arg);
            continue;
        }
        if (arg == "--")
        {
            bOptionsEnd = true;
            continue;
        }
        if (arg == "--help" || arg == "-h")
        {
            options.m_bHelp = true;
            return {};
        }
        if (arg == "--write-solutions")
        {
            options.m_bWriteSolutions = true;
            continue;
        }
        if (arg == "--print")
        {
            options.m_bPrint = true;
            continue;
        }
        if (arg != "--mode" && arg != "--max-nodes" && arg != "--max-memory" &&
            arg != "--time-limit" && arg != "--stp" && arg != "-j" && arg != "--threads" &&
            arg != "--optimize" && arg != "--start")
            return "unknown option '" + arg + "'";
        if (i + 1 == argc)
            return "option '" + arg + "' needs a value";
        const char* value = argv[++i];

        if (arg == "--mode")
        {
            const std::string mode = value;
            if (mode == "any")
                options.m_mode = ESolveMode::Any;
            else if (mode == "pushes")
                options.m_mode = ESolveMode::FewestPushes;
            else if (mode == "moves")
                options.m_mode = ESolveMode::FewestMoves;
            else if (mode == "strong")
                options.m_mode = ESolveMode::Strong;
            else
                return "--mode takes any, pushes, moves or strong, not '" + mode + "'";
        }
        else if (arg == "--max-nodes")
        {
            if (!ParseCount(value, options.m_nMaxNodes))
                return "--max-nodes takes a whole number, not '" + std::string(value) + "'";
        }
        else if (arg == "--max-memory")
        {
            uint64_t nMegabytes = 0;
            if (!ParseCount(value, nMegabytes) || nMegabytes > (UINT64_MAX >> 20))
                return "--max-memory takes a whole number of megabytes, not '" +
                       std::string(value) + "'";
            options.m_nMaxBytes = nMegabytes << 20;
        }
        else if (arg == "--time-limit")
        {
            if (!ParseSeconds(value, options.m_dTimeLimit))
                return "--time-limit takes a number of seconds, not '" + std::string(value) + "'";
        }
        else if (arg == "--optimize")
        {
            const std::string metric = value;
            if (metric == "moves")
                options.m_optimizeMetric = EOptimizeMetric::Moves;
            else if (metric == "pushes")
                options.m_optimizeMetric = EOptimizeMetric::Pushes;
            else
                return "--optimize takes moves or pushes, not '" + metric + "'";
            options.m_bOptimize = true;
        }
        else if (arg == "--start")
        {
            options.m_strStartFile = value;
            if (options.m_strStartFile.empty())
                return "--start needs a file name";
        }
        else if (arg == "-j")
        {
            uint64_t nWorkers = 0;
            if (!ParseCount(value, nWorkers) || nWorkers == 0 || nWorkers > 4096)
                return "-j takes a number of levels from 1 to 4096, not '" + std::string(value) + "'";
            options.m_nWorkers = static_cast<unsigned>(nWorkers);
            bWorkersGiven = true;
        }
        else if (arg == "--threads")
        {
            uint64_t nThreads = 0;
            if (!ParseCount(value, nThreads) || nThreads == 0 || nThreads > 4096)
                return "--threads takes a number of threads from 1 to 4096, not '" + std::string(value) + "'";
            options.m_nThreads = static_cast<unsigned>(nThreads);
        }
        else
        {
            options.m_strStepFile = value;
            if (options.m_strStepFile.empty())
                return "--stp needs a file name";
        }
    }

    if (options.m_files.empty())
        return "no level file given";
    if (options.m_nThreads && !bWorkersGiven)
        options.m_nWorkers = std::max(1u, options.m_nCores / options.m_nThreads);
    if (!options.m_strStepFile.empty() && options.m_bPrint)
        return "--print solves nothing, so it cannot write a step file";
    if (options.m_bWriteSolutions && options.m_bPrint)
        return "--print solves nothing, so it has no solutions to write";
    if (!options.m_strStepFile.empty() && options.m_files.size() != 1)
        return "--stp needs a run over one file of one level";
    if (!options.m_strStartFile.empty() && !options.m_bOptimize)
        return "--start gives a solution to --optimize, which is missing";
    if (!options.m_strStartFile.empty() && options.m_files.size() != 1)
        return "--start needs a run over one file of one level";
    if (options.m_bOptimize && options.m_bPrint)
        return "--print solves nothing, so there is nothing to optimize";
    return {};
}
