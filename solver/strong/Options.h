#pragma once
// The strong search's techniques, each of which can be switched off so that what it gives can
// be measured, apart from its schedule of searches.

#include "strong/Schedule.h"

// Techniques every search by pushes uses; the search backwards uses none of them.
struct CStrongTechniques
{
    bool m_bFreeze = true;    // prune boxes frozen off their goals
    bool m_bTunnels = true;   // push a box on through a one-wide tunnel in one move
    bool m_bPairs = true;     // prune two boxes that can never both reach goals
    bool m_bSealed = true;    // prune goals shut off by boxes frozen on theirs
    bool m_bCorrals = true;   // prune pushes that shut the man out of a part he must enter
    bool m_bFeatures = true;  // take turns between groups of positions with equal features
    bool m_bMacros = true;    // push a box that can reach a goal to fill next there in one move;
                              // the search by goal cuts, made of them, tries them all the same
    bool m_bDetours = true;   // within a group, take by turns the way of fewest moves no advice
                              // proposed; without it advice counts for nothing
    bool m_bPlan = true;      // estimate by distances that keep to the packing order
    bool m_bFocus = true;     // where a corral must be opened first, push only into it
};

// The techniques by name, for the tools that switch them off.
struct CStrongTechnique
{
    const char* m_pName;
    bool CStrongTechniques::* m_pFlag;
};
inline constexpr CStrongTechnique STRONG_TECHNIQUES[] = {
    {"freeze", &CStrongTechniques::m_bFreeze},   {"tunnels", &CStrongTechniques::m_bTunnels},
    {"pairs", &CStrongTechniques::m_bPairs},     {"sealed", &CStrongTechniques::m_bSealed},
    {"corrals", &CStrongTechniques::m_bCorrals}, {"features", &CStrongTechniques::m_bFeatures},
    {"macros", &CStrongTechniques::m_bMacros},   {"detours", &CStrongTechniques::m_bDetours},
    {"plan", &CStrongTechniques::m_bPlan},       {"focus", &CStrongTechniques::m_bFocus}};

struct CStrongOptions
{
    CStrongTechniques m_techniques;
    CStrongSchedule m_schedule = StrongSchedule();
};
