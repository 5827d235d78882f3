// Opens a file of levels as the window opens it and turns its pages as the window turns them,
// and prints the seconds of each: Open reads the file and its first level, the window reads
// and splits the file into its levels and shows the first; each turn of a page looks whether
// the file changed on disk (a save moves the levels) and shows the next level.
//
//   collection_bench FILE [TURNS]
//
// TURNS pages are turned from the first level on (default 20); the median turn is printed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HeadlessPlatform.h"
#include "LevelCollection.h"
#include "LevelFile.h"
#include "QuovixDoc.h"
#include "Seconds.h"

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: collection_bench FILE [TURNS]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int nTurns = argc > 2 ? std::atoi(argv[2]) : 20;
    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    CLevelCollection collection;
    bool bRead = false;
    auto show = [&](int index) {
        bRead = collection.Refresh() && index < collection.Count() &&
                doc.LoadLevel(collection.Bytes(), path, collection.Level(index).m_nBegin,
                              collection.Level(index).m_nEnd);
    };

    const double dOpen = Seconds([&] {
        bRead = doc.OpenLevelFile(path) && collection.Read(QString::fromStdString(path)) && collection.Count() > 0;
        if (bRead)
            show(0);
    });
    if (!bRead)
    {
        std::fprintf(stderr, "collection_bench: %s does not open as a file of levels\n", path.c_str());
        return 1;
    }
    std::vector<double> turns;
    for (int turn = 1; turn <= nTurns && bRead; ++turn)
        turns.push_back(Seconds([&] { show(turn % collection.Count()); }));
    std::sort(turns.begin(), turns.end());
    std::printf("file %s: %zu bytes, %d levels\n", path.c_str(), collection.Bytes().size(), collection.Count());
    std::printf("open: %.3f s\n", dOpen);
    if (!turns.empty())
        std::printf("turn a page: median %.3f s of %zu (min %.3f, max %.3f)\n", turns[turns.size() / 2],
                    turns.size(), turns.front(), turns.back());
    return 0;
}
