#pragma once
// The box-pushing solver: one object per solve, built from a compacted board whose outer
// frame is walls. It analyses the board, searches positions by pushes and returns the
// solution as a chain of steps that the caller owns.

#include <atomic>
#include <cstdint>

#include "Cells.h"
#include "Step.h"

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

    // (the rest of the members follow the established layout; see Solver.cpp)
};
