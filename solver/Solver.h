#pragma once
// The box-pushing solver: one object per solve, built from a compacted board whose outer
// frame is walls. It analyses the board, searches positions by pushes and returns the
// solution as a chain of steps that the caller owns.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Cells.h"
#include "Step.h"

class CAssignment;

// Number of zones plus one (zone 0 means no zone); set by each zone analysis and read when
// search nodes are built.
extern int g_nZones;

// One position of the box search.
class CSearchNode
{
public:
    explicit CSearchNode(int8_t boxes);
    ~CSearchNode();
    CSearchNode(const CSearchNode&) = delete;
    CSearchNode& operator=(const CSearchNode&) = delete;

    // Bytes that one node with its arrays takes, for the current g_nZones.
    static size_t Bytes(int8_t boxes);

    uint8_t** m_ppBoxes;          // box cells; a box keeps its index for the whole search
    int8_t* m_pAssign;            // goal index given to each box by the lower bound
    uint8_t* m_pMan;              // the man's cell
    int8_t* m_pZoneSlack;         // free goal places per zone in this position
    CSearchNode* m_pParent;
    CSearchNode* m_pNextInBucket; // also the link of the spare slot
    CSearchNode* m_pNextInHash;
    int m_nBoxSum;                // sum of the box cell offsets: the hash key
    int m_nColSum;                // sum of the box columns
    int8_t m_nOffGoal;            // boxes not on a goal
    int m_g;
    int m_h;
    int m_f;
    int m_nChildMinH;
    int m_nChildMaxH;
    int8_t m_nMovedBox;           // index of the box pushed to reach this node
    uint64_t m_nBoxKey;           // XOR of the box cells' keys: equal box sets, equal keys
    CSearchNode* m_pPrevInBucket; // back link in an open or closed bucket
    // Fewest-pushes mode: the filed nodes whose m_pParent is this one, so that shifting
    // them after a cheaper way is found need not scan whole buckets.
    CSearchNode* m_pFirstChild;
    CSearchNode* m_pNextSibling;
    CSearchNode* m_pPrevSibling;
    uint64_t m_nBucketStamp;      // when it was last put at a bucket's head
    uint8_t m_bClosed;
};

// One node of the grid A* searches (man walk and lone-box push).
class CPathNode
{
public:
    int8_t m_row = 0;
    int8_t m_col = 0;
    int8_t m_manRow = 0;
    int8_t m_manCol = 0;
    CPathNode* m_pNext = nullptr;
    CPathNode* m_pParent = nullptr;
    CPathNode* m_pNextFree = nullptr;
    int m_g = 0;
    int m_h = 0;
    int m_f = 0;
};

// Why a search ended without a solution although it had not finished.
enum class EStopReason { None, Budget, Cancelled };

// Counters another thread may read while a search runs.
struct CSearchProgress
{
    std::atomic<uint64_t> m_nExpanded{0};
    std::atomic<uint64_t> m_nStored{0};
};

// An optional way to stop a search, checked once per expanded node. Zero means no limit.
struct CSearchLimits
{
    uint64_t m_nMaxNodes = 0;                   // nodes expanded
    uint64_t m_nMaxBytes = 0;                   // bytes of search nodes stored
    const std::atomic<bool>* m_pCancel = nullptr;
    CSearchProgress* m_pProgress = nullptr;     // updated while the search runs
};

class CSolver
{
public:
    CSolver(const uint8_t* board, int8_t rows, int8_t cols);
    virtual ~CSolver();
    CSolver(const CSolver&) = delete;
    CSolver& operator=(const CSolver&) = delete;

    // Each returns the first step of a solution, owned by the caller, or null. Called at most
    // once per solver.
    CStep* SolveAny();
    CStep* SolveFewestPushes();
    CStep* SolveFewestMoves();

    int WalkSearch(int startRow, int startCol, int goalRow, int goalCol);
    int PushSearch(int manRow, int manCol, int boxRow, int boxCol, int goalRow, int goalCol);

    void SetLimits(const CSearchLimits& limits);
    EStopReason GetStopReason() const;
    uint64_t GetNodesExpanded() const;
    uint64_t GetNodesStored() const;

    // Grid fills (Solver.cpp).
    void FloodFill(uint8_t* cell);
    void FillManDistances(uint8_t* cell);

    // Grid A* searches (PathSearch.cpp).
    void InsertByH(CPathNode* head, CPathNode* node);

    // Push distances and goal zones (Zones.cpp).
    bool PrepareZones();
    void FillZone(int8_t* cell);
    bool SameGoalSet(int8_t* cell);
    void TallyZoneBoxes(int8_t* cell);

    // Lower bound by box-to-goal assignment (Bound.cpp).
    void ComputeBound(CSearchNode* node);
    void ComputeBoundGreedy(CSearchNode* node);
    void UpdateBound(CSearchNode* child);
    void UpdateBoundGreedy(CSearchNode* child);

    // Freeze deadlock test (Freeze.cpp).
    uint8_t IsFrozenPush(uint8_t* cell);
    uint8_t IsBlockedOnAxis(uint8_t* cell, int axis);

    // Search driver (Search.cpp).
    void ShiftDescendants(CSearchNode* node, int gain);

    // Solution reconstruction (Reconstruct.cpp).
    CStep* ReconstructSolution(CSearchNode* goal);

    int8_t m_dirStep[4][2];          // (row, column) change: up, right, down, left
    CStep* m_pSolution;              // sentinel heading the solution chain
    int m_nTally;                    // box tally of a zone
    int m_nTally2;                   // spare working counter
    uint8_t* m_pFillStart;           // start cell of the flood fill under way
    CSearchNode* m_pCurrent;         // the state under test
    uint8_t* m_pCells;               // working grid: walls, goals and floor
    uint8_t* m_pCellsEnd;
    int8_t m_nRows;
    int8_t m_nCols;
    int8_t m_nBoxes;                 // also the number of goals
    int m_nCells;
    uint8_t** m_ppBoxStart;          // box cells at the start, in grid order
    uint8_t* m_pManStart;
    uint8_t** m_ppGoals;             // goal cells in grid order
    CSearchNode** m_ppOpenHash;      // open chains by box set (HashIndex)
    CSearchNode** m_ppClosedHash;    // closed chains by box set
    CSearchNode** m_ppOpen;          // open buckets by f
    CSearchNode** m_ppClosed;        // closed buckets by g (fewest pushes)
    int m_nMaxBucket;                // highest open bucket that can be non-empty
    int m_nMinBucket;                // lowest non-empty open bucket, BUCKET_COUNT when none
    CSearchNode* m_pSpare;           // its m_pNextInBucket holds the one spare node
    int8_t m_dirOffset[4];           // cell offsets: up, right, down, left
    int* m_pPushDist;                // lone-box pushes, row per cell, column per goal
    uint8_t* m_pScratchA;            // man's reach in the expanded state
    uint8_t* m_pScratchB;            // man's reach in a child state
    uint8_t m_bFrozenOffGoal;        // the freeze test met a box off its goal
    int8_t m_axisDir[2];             // direction probed on each axis; also the other axis
    int8_t* m_pZoneOf;               // zone of each cell, 0 for none
    int* m_pSeedRow;                 // push-distance row of the cell that started a zone
    int8_t* m_pZoneSlack;            // per zone: reachable goals minus boxes bound for them
    int8_t* m_pZoneGoals;            // per zone: goals reachable by pushing
    int* m_pCost;                    // box-by-goal cost matrix of the position under evaluation
    int* m_pManDist;                 // man's walking distance, at reached cells next to a box
    uint8_t** m_ppQueue;             // queue of FillManDistances
    int* m_pQueueDist;
    CPathNode* m_pWalkOpen;          // list heads and pool of the man-walk search
    CPathNode* m_pWalkClosed;
    CPathNode* m_pWalkPool;
    CPathNode* m_pPushOpen;          // list heads and pool of the push search
    CPathNode* m_pPushClosed;
    CPathNode* m_pPushPool;
    CPathNode* m_pWalkGoal;          // target node of the last successful walk
    uint8_t* m_pMarkA;               // man's reach before a push; visited marks of a tally
    uint8_t* m_pMarkB;               // man's reach after a push

    // Beyond the layout above.
    enum class EMode { Any, FewestPushes, FewestMoves };

    // g_nZones x g_nZones flags: entry z * g_nZones + y is set when the tally started from
    // zone z reaches zone y. A push from zone F to zone Z frees a place in every zone whose
    // region holds F and takes one in every zone whose region holds Z, so a state's slack
    // depends on its position alone, never on the path that reached it.
    uint8_t* m_pZoneRegion;
    // Set when the board is beyond what signed-byte counts describe (more than 127 boxes or
    // a goal count unequal to the box count): every search returns no solution.
    bool m_bDeclined;
    // The least-total assignment with its scratch, sized for the boxes (Bound.cpp).
    std::unique_ptr<CAssignment> m_pAssignment;
    uint64_t* m_pCellKey;            // a random-looking key per cell, for m_nBoxKey
    int m_nHashHeads;                // entries of each hash array
    CSearchNode* m_pLooseStart;      // a start node the search did not store
    EMode m_eMode;
    CSearchLimits m_limits;
    EStopReason m_eStopReason;
    uint64_t m_nExpanded;
    uint64_t m_nStored;
    uint64_t m_nNodeBytes;           // bytes of one search node with its arrays
    uint64_t m_nBucketClock;         // stamps of bucket insertions

    // Driver steps (Search.cpp) and the reconstruction's way out (Reconstruct.cpp).
    CStep* Search(EMode mode);
    CStep* RunSearch(EMode mode);
    void PublishProgress();
    bool ShouldStop();
    CSearchNode* Expand(CSearchNode* o);
    void Reparent(CSearchNode* node, CSearchNode* o);
    bool IsDuplicate(CSearchNode* o, CSearchNode* child);
    bool IsSamePosition(const CSearchNode* x, const CSearchNode* child) const;
    void InheritZoneSlack(const CSearchNode* parent, CSearchNode* child, int from, int to);
    int HashIndex(const CSearchNode* node) const;
    void GrowHash();
    void BucketPush(CSearchNode*& head, CSearchNode* node);
    static void BucketRemove(CSearchNode*& head, CSearchNode* node);
    void LinkChild(CSearchNode* node);
    void UnlinkChild(CSearchNode* node);
    void PushOpenBucket(CSearchNode* node);
    void UnlinkOpenBucket(CSearchNode* node);
    CStep* AbandonSolution();
    CPathNode* ChooseOpen(CPathNode* head) const;
};
