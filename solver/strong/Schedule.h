#pragma once
// The strong search's schedule: the searches it runs in turn, one row each. Each search is begun
// anew and given its share of positions, so that one that goes astray on a level hands it on;
// the last row takes whatever is left. A row removed switches its search off, and a table of
// one row runs that search alone.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "strong/Advice.h"

enum class EStrongSearchKind
{
    Pushes,         // by pushes, with the row's advice
    Pulls,          // backwards by pulls from the solved position, best first
    PullsByFeatures // backwards, taking turns between groups of like features
};

enum class EStrongCondition
{
    Always,
    GoalsSplitFloor // only where the goals stand between parts of the floor
};

struct CStrongSearchRow
{
    const char* m_pName;
    EStrongSearchKind m_eKind;
    CStrongAdvice m_advice;  // for a search by pushes
    uint64_t m_nShare;       // positions expanded before it hands over; the last row's is ignored
    EStrongCondition m_eCondition = EStrongCondition::Always;
};

using CStrongSchedule = std::vector<CStrongSearchRow>;

// The schedule the strong mode runs.
CStrongSchedule StrongSchedule();

// The rows of the strong mode's schedule of these names, in this order; false, with the name
// not known in unknown, when one is not a row of it.
bool StrongScheduleOf(const std::vector<std::string>& names, CStrongSchedule& schedule, std::string& unknown);

// Sets the share of the row of this name; false when the schedule has none.
bool SetStrongShare(CStrongSchedule& schedule, std::string_view name, uint64_t share);
