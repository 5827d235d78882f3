#include "strong/Schedule.h"

#include <algorithm>

// The order is the one that solved the most classic levels in a fixed time, each search timed
// alone on every level. Each solves at once some levels the others miss for minutes, and each
// run longer costs the searches after it more than it gains. The main search comes before the
// probes, whose levels are few and quickly solved, so that the long levels it solves wait for
// no probe; it comes again after them, begun anew, for the rest, as a search that alone solves
// nearly the most levels of all.
CStrongSchedule StrongSchedule()
{
    // Takes a box's further pushes as advised, orders a group by detours alone and groups by
    // the goals filled in the packing order: most levels the first search misses fall within it.
    const CStrongAdvice main{.m_bCarry = true, .m_bDetoursOnly = true, .m_bInOrder = true};
    return {
        // Small levels fall within the first search, with the advice of goal macros and of moves
        // that join parts of the floor alone.
        {"first", EStrongSearchKind::Pushes, {}, 21000},
        // Where the goals stand between parts of the floor, packing them from one part shuts
        // the man out of another: backwards, the groups keep each way of emptying them going.
        {"pullfeatures", EStrongSearchKind::PullsByFeatures, {}, 1000000, EStrongCondition::GoalsSplitFloor},
        // Grouped by the goals filled in the packing order and the links between rooms that
        // boxes block: goal rooms that fill into a deadlock in any other order.
        {"inorder", EStrongSearchKind::Pushes, {.m_bCarry = true, .m_bLinks = true, .m_bInOrder = true}, 42000},
        // No advice and no goal macros, grouped by the links between rooms: it finds the way
        // where every advice goes astray.
        {"estimate", EStrongSearchKind::Pushes, {.m_bEstimateOnly = true, .m_bMovable = false, .m_bLinks = true},
         330000},
        // Fast, it solves some levels whose boxes must fill their goals in one order.
        {"pulls", EStrongSearchKind::Pulls, {}, 165000},
        {"main", EStrongSearchKind::Pushes, main, 1070000},
        // Pushes toward the goals to fill next advised.
        {"probe", EStrongSearchKind::Pushes, {.m_bCarry = true, .m_bToward = true}, 122000},
        // The same advice, each group ordered by detours alone and estimated by plain push
        // distances: it finds the way where the packing order misleads.
        {"plainprobe", EStrongSearchKind::Pushes,
         {.m_bCarry = true, .m_bToward = true, .m_bDetoursOnly = true, .m_bPlan = false}, 140000},
        // Where one part of the level is a puzzle of its own, it packs the boxes that can go to
        // their goals at once and spends its positions on the rest. Grouped by the goals filled
        // and the parts of the floor alone: split further by the boxes free to move, the part
        // left to solve takes too many turns (XSokoban 23 does not fall in 2 million positions).
        {"goalcuts", EStrongSearchKind::Pushes,
         {.m_bCarry = true, .m_bDetoursOnly = true, .m_bMovable = false, .m_bGoalCuts = true}, 410000},
        {"rest", EStrongSearchKind::Pushes, main, 0},
    };
}

bool StrongScheduleOf(const std::vector<std::string>& names, CStrongSchedule& schedule, std::string& unknown)
{
    const CStrongSchedule rows = StrongSchedule();
    schedule.clear();
    for (const std::string& name : names)
    {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const CStrongSearchRow& r) { return name == r.m_pName; });
        if (row == rows.end())
        {
            unknown = name;
            return false;
        }
        schedule.push_back(*row);
    }
    return true;
}

bool SetStrongShare(CStrongSchedule& schedule, std::string_view name, uint64_t share)
{
    bool bFound = false;
    for (CStrongSearchRow& row : schedule)
        if (name == row.m_pName)
        {
            row.m_nShare = share;
            bFound = true;
        }
    return bFound;
}
