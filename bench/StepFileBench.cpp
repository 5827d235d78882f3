// Loads a step file into the document as the load command does, on a level opened as Open
// opens it, then plays the whole line forward and takes back the last steps one by one.
// Prints the seconds of each part, the steps, and the peak resident memory right after the
// load (the figure that a long line costs).
//
//   step_file_bench LEVEL STEPFILE [BACK]
//
// BACK is the number of steps taken back at the end of the line (default 1000).
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "HeadlessPlatform.h"
#include "QuovixDoc.h"
#include "Seconds.h"

namespace
{
double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The headless platform records every repaint and status text; a long replay forgets them
// as it goes, so that the records do not stand in the figures.
constexpr int FORGET_EVERY = 4096;
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s LEVEL STEPFILE [BACK]\n", argv[0]);
        return 2;
    }
    const long nBack = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 1000;

    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    if (!doc.OpenLevelFile(argv[1]) || !doc.IsPlayable())
    {
        std::fprintf(stderr, "%s: not a playable level\n", argv[1]);
        return 1;
    }
    platform.QueueDialogPath(argv[2]);
    bool bLoaded = false;
    const double dLoad = Seconds([&] { bLoaded = doc.OnLoadSteps(); });
    const double dPeakAfterLoad = PeakMegabytes();
    if (!bLoaded)
    {
        std::fprintf(stderr, "%s: not loaded%s%s\n", argv[2], platform.m_messages.empty() ? "" : ": ",
                     platform.m_messages.empty() ? "" : platform.m_messages.back().c_str());
        return 1;
    }
    platform.ClearRecords();

    long nForward = 0;
    const double dForward = Seconds([&] {
        while (doc.StepForward())
            if (++nForward % FORGET_EVERY == 0)
                platform.ClearRecords();
    });
    long nTakenBack = 0;
    const double dBack = Seconds([&] {
        while (nTakenBack < nBack && doc.StepBack())
            if (++nTakenBack % FORGET_EVERY == 0)
                platform.ClearRecords();
    });

    std::printf("%12s %10s %14s %10s %10s %10s\n", "steps", "load_s", "peak_rss_mb", "forward_s", "back", "back_s");
    std::printf("%12ld %10.3f %14.1f %10.3f %10ld %10.3f\n", nForward, dLoad, dPeakAfterLoad, dForward,
                nTakenBack, dBack);
    return 0;
}
