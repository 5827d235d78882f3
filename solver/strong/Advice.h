#pragma once
// What a search takes as advised besides goal macros and moves that join parts of the floor,
// and how it orders a group: the searches by pushes of the schedule differ in this alone.
struct CStrongAdvice
{
    bool m_bCarry = false;       // a further push of the box pushed last
    bool m_bToward = false;      // a push that brings its box nearer a goal to fill next
    bool m_bDetoursOnly = false; // within a group, fewest detours first, no turns by estimate
    // No advice at all: within a group, lowest estimate first, and no goal macros either.
    bool m_bEstimateOnly = false;
    // The groups' third feature: the boxes the man can push, the links between rooms that
    // boxes block, or both.
    bool m_bMovable = true;
    bool m_bLinks = false;
    // The groups' first feature: the goals filled in the packing order, not all goals filled.
    bool m_bInOrder = false;
    // Estimate by distances that keep to the packing order, where the options allow it.
    bool m_bPlan = true;
    // Where goal macros fill a goal next, those alone; and a group's turn lasts one position
    // more for each goal it has empty. The packing then takes few positions, and the groups
    // where boxes must still make way for one another want the time: XSokoban 23 falls in
    // 397,000 positions with the longer turns, in 709,000 with turns of one position.
    bool m_bGoalCuts = false;
};
