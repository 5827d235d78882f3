#pragma once
// Corral deadlocks: a push that shuts off a part of the floor from the man (a corral) is
// hopeless when the boxes around that part can never be moved so that the man gets in, while
// the part still needs a box or a box around it stands off its goal. A small search over those
// boxes alone decides it; the other boxes are taken away, which only makes the man's task
// easier, so a search that fails proves the deadlock.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "strong/Board.h"
#include "strong/deadlock/Freeze.h"

class CStrongCorral
{
public:
    CStrongCorral(const CStrongBoard& board, CStrongFreeze& freeze);

    // boxAt: the position after the push; pushed: the box just pushed; besideMan: bit dir set
    // when the cell beside it in direction dir is in the man's region; man: a cell of that
    // region, the same one for every position with this region, so that they share verdicts.
    // True when a corral that the push touches is a deadlock.
    bool IsDeadlock(const std::vector<uint8_t>& boxAt, unsigned besideMan, int pushed, int man);

    // Memory of the verdicts kept so far.
    size_t Bytes() const { return m_known.size() * sizeof(uint64_t); }

    // Positions one corral search may visit before it gives up and calls the corral open.
    static constexpr size_t SEARCH_LIMIT = 1000;

private:
    // Marks the corral from start, gathers its boxes; true when it needs nothing.
    bool FloodCorral(const std::vector<uint8_t>& boxAt, int start);
    // Searches from the man's region start (its smallest cell).
    bool CanOpen(int start);
    // CanOpen's verdict for the current corral, its boxes keyed by corralKey, kept once found.
    bool RegionOpens(uint64_t corralKey, int region);
    bool IsSettled(const std::vector<uint16_t>& boxes) const;
    // Floods the man's region in the corral search; returns its smallest cell, or -1 when it
    // enters the corral.
    int FloodMan(int man, std::vector<uint64_t>& reach);
    // The verdict kept under key: 1 the man gets in, 0 he does not, -1 none kept yet.
    int KnownVerdict(uint64_t key) const;
    void KeepVerdict(uint64_t key, bool bOpens);
    // Notes a position of the current corral search; false when it was noted already.
    bool See(uint64_t key);

    const CStrongBoard& m_board;
    CStrongFreeze& m_freeze;
    std::vector<uint64_t> m_corralOf; // m_nStamp on the current corral's cells
    uint64_t m_nStamp = 0;
    std::vector<uint8_t> m_boxAt;     // the corral's boxes alone
    std::vector<uint64_t> m_reach;       // of the position under expansion
    std::vector<uint64_t> m_childReach;  // of a position it leads to
    uint64_t m_nReachStamp = 0;
    std::vector<uint16_t> m_boxes;    // the corral's boxes, sorted
    // The corral search's positions, each its boxes then the man's region, and the boxes of
    // the one it expands: kept between searches, so that none allocates.
    std::vector<uint16_t> m_positions, m_headBoxes;
    std::vector<int> m_queue;         // of the corral's flood
    std::vector<int> m_manQueue;      // of the man's floods, a slot per cell
    std::vector<uint64_t> m_key;      // per cell: box key, then man key
    // The positions one corral search has met, in an open-addressing table that a new search
    // empties by its stamp alone: it holds SEARCH_LIMIT positions and the children of one more
    // at well under half full.
    struct CSeen
    {
        uint64_t m_nKey;
        uint64_t m_nSearch;
    };
    std::vector<CSeen> m_seen;
    uint64_t m_nSearch = 0;
    size_t m_nSeen = 0;
    int m_nCorralStart = 0;           // smallest cell of the current corral
    // Verdicts by corral, its boxes and the man's region, in one open-addressing table (a
    // search may keep millions, and one block frees at once when the search stops): the key
    // above its two lowest bits, then a bit for a used slot and the verdict.
    std::vector<uint64_t> m_known;
    size_t m_nKnown = 0;
};
