#pragma once
// The strong search's techniques, each of which can be switched off, and the shares of its
// searches in turn.

#include <cstdint>

// Each technique can be switched off, so that what it gives can be measured.
struct CStrongOptions
{
    bool m_bFreeze = true;    // prune boxes frozen off their goals
    bool m_bTunnels = true;   // push a box on through a one-wide tunnel in one move
    bool m_bPairs = true;     // prune two boxes that can never both reach goals
    bool m_bSealed = true;    // prune goals shut off by boxes frozen on theirs
    bool m_bCorrals = true;   // prune pushes that shut the man out of a part he must enter
    bool m_bFeatures = true;  // take turns between groups of positions with equal features
    bool m_bMacros = true;    // push a box that can reach a goal to fill next there in one move
    bool m_bDetours = true;   // within a group, take by turns the way of fewest moves no advice proposed
    bool m_bPlan = true;      // estimate by distances that keep to the packing order
    bool m_bFocus = true;     // where a corral must be opened first, push only into it
    bool m_bCarry = true;     // after a short first search, search anew with the pushes of the
                              // box pushed last advised
    bool m_bRooms = true;     // the short searches in order and by estimate group positions
                              // by the links between rooms that boxes block as well
    bool m_bInOrder = true;   // a short search that groups positions by the goals filled in
                              // the packing order, not by all goals filled; the main search
                              // groups so too
    bool m_bEstimate = true;  // a short search by estimate alone, with no advice and no goal
                              // macros, grouped by the links between rooms in place of the
                              // boxes free to move where rooms are on
    bool m_bPulls = true;     // a short search backwards by pulls from the solved position
    bool m_bProbes = true;    // after the main search, searches with pushes toward the goals to
                              // fill next advised; the main search orders a group by detours
                              // alone
    bool m_bGoalCuts = true;  // a short search that, where a goal macro can fill a goal next,
                              // tries the goal macros alone
    bool m_bPullFeatures = true; // where the goals stand between parts of the floor, a search
                                 // backwards by pulls in groups of like features, after the first
    // The searches take turns in this order: the first, pulls by features where the goals stand
    // between parts of the floor, in order, by estimate, pulls, the main search, the probe, the
    // plain probe, the search by goal cuts, and the main search again, begun anew, which takes
    // the rest. Each is begun anew and given its positions, so that a search that goes astray on
    // a level hands it on. Each solves at once some levels the others miss for minutes, and
    // each run longer costs the searches after it more than it gains: the order is the one that
    // solved the most classic levels in a fixed time, each search timed alone on every level,
    // and each share ends a little past the positions its search took on the last level it
    // alone solves there. The main search comes before the probes, whose levels are few and
    // quickly solved, so that the long levels it solves wait for no probe; it comes again after
    // them for the rest, as a search that alone solves nearly the most levels of all.
    // The positions the first search expands: small levels fall within it. 0: no first search.
    uint64_t m_nFirstSearchNodes = 21000;
    // The search grouped by the goals filled in order. 0: no such search.
    uint64_t m_nInOrderNodes = 42000;
    // The search by estimate alone: it finds the way where every advice goes astray.
    uint64_t m_nEstimateNodes = 330000;
    // The search backwards: fast, it solves some levels whose boxes must fill their goals in
    // one order, where the searches by pushes go astray. 0: no search backwards.
    uint64_t m_nPullNodes = 165000;
    // The main search, which takes the pushes of the box pushed last as advised: most levels
    // that the first search misses fall within it.
    uint64_t m_nMainSearchNodes = 1070000;
    // The search with pushes toward the goals to fill next advised. 0: no such search.
    uint64_t m_nProbeNodes = 122000;
    // The same advice, but each group ordered by detours alone and estimated by plain push
    // distances: it finds the way where the packing order misleads. 0: no such search.
    uint64_t m_nPlainProbeNodes = 140000;
    // The search by goal cuts: where one part of the level is a puzzle of its own, it packs the
    // boxes that can go to their goals at once and spends its positions on the rest, which the
    // other searches try anew beside every way of packing. It misses solutions, so running out
    // of positions proves nothing; the search after it takes over. 0: no such search.
    uint64_t m_nGoalCutNodes = 410000;
    // The search backwards by features, on the few levels whose goals stand between parts of
    // the floor: it solves some that every search by pushes misses for minutes, where packing
    // the goals from one part shuts the man out of another. 0: no such search.
    uint64_t m_nPullFeatureNodes = 1000000;
};

// The techniques by name, for the tools that switch them off.
struct CStrongTechnique
{
    const char* m_pName;
    bool CStrongOptions::* m_pFlag;
};
inline constexpr CStrongTechnique STRONG_TECHNIQUES[] = {
    {"freeze", &CStrongOptions::m_bFreeze},     {"tunnels", &CStrongOptions::m_bTunnels},
    {"pairs", &CStrongOptions::m_bPairs},       {"sealed", &CStrongOptions::m_bSealed},
    {"corrals", &CStrongOptions::m_bCorrals},   {"features", &CStrongOptions::m_bFeatures},
    {"macros", &CStrongOptions::m_bMacros},     {"detours", &CStrongOptions::m_bDetours},
    {"plan", &CStrongOptions::m_bPlan},         {"focus", &CStrongOptions::m_bFocus},
    {"carry", &CStrongOptions::m_bCarry},       {"probes", &CStrongOptions::m_bProbes},
    {"rooms", &CStrongOptions::m_bRooms},       {"pulls", &CStrongOptions::m_bPulls},
    {"inorder", &CStrongOptions::m_bInOrder},   {"estimate", &CStrongOptions::m_bEstimate},
    {"goalcuts", &CStrongOptions::m_bGoalCuts}, {"pullfeatures", &CStrongOptions::m_bPullFeatures}};
