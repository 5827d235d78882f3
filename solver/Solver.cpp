// Construction and destruction of the solver, its search nodes, and the two grid fills.

#include "Solver.h"

#include <cstring>

#include "Assignment.h"

int g_nZones = 0;

namespace
{
// The three arrays of a node share one block: box cells first (pointer aligned), then the
// assigned goals, then the zone counters.
size_t NodeBlockWords(int boxes, int zones)
{
    return size_t(boxes) + (size_t(boxes) + size_t(zones) + sizeof(void*) - 1) / sizeof(void*);
}

// A pool of grid-search nodes chained through m_pNextFree, the first node being the one
// every search starts from.
CPathNode* NewPathPool(int nodes)
{
    CPathNode* pool = new CPathNode[nodes];
    for (int i = 0; i + 1 < nodes; ++i)
        pool[i].m_pNextFree = &pool[i + 1];
    return pool;
}
} // namespace

size_t CSearchNode::Bytes(int8_t boxes)
{
    return sizeof(CSearchNode) + NodeBlockWords(boxes, g_nZones) * sizeof(void*);
}

CSearchNode::CSearchNode(int8_t boxes)
{
    m_ppBoxes = new uint8_t*[NodeBlockWords(boxes, g_nZones)];
    m_pAssign = reinterpret_cast<int8_t*>(m_ppBoxes + boxes);
    m_pZoneSlack = m_pAssign + boxes;
    m_pNextInBucket = nullptr;
    m_pParent = nullptr;
    m_pNextInHash = nullptr;
    m_pFirstChild = nullptr;
    m_pNextSibling = nullptr;
    m_pPrevSibling = nullptr;
    m_bClosed = 0;
}

CSearchNode::~CSearchNode()
{
    delete[] m_ppBoxes;
}

CSolver::CSolver(const uint8_t* board, int8_t rows, int8_t cols)
{
    m_nRows = rows;
    m_nCols = cols;
    m_nCells = rows * cols;
    m_pCells = new uint8_t[m_nCells];
    m_pZoneOf = new int8_t[m_nCells];
    m_pCellsEnd = m_pCells + m_nCells;

    int boxes = 0;
    int goals = 0;
    for (int i = 0; i < m_nCells; ++i)
    {
        m_pCells[i] = board[i];
        boxes += (board[i] & CELL_BOX) != 0;
        goals += (board[i] & CELL_GOAL) != 0;
    }
    // Counts are signed bytes and the goal list is sized by the boxes: a board outside that
    // is declined rather than overrun. Its boxes stay on the grid, where they still block a
    // walk.
    m_bDeclined = boxes > 127 || goals != boxes;
    m_nBoxes = m_bDeclined ? 0 : int8_t(boxes);
    m_ppBoxStart = new uint8_t*[m_nBoxes];
    m_ppGoals = new uint8_t*[m_nBoxes];

    m_pManStart = nullptr;
    int nBox = 0;
    int nGoal = 0;
    for (uint8_t* p = m_pCells; p != m_pCellsEnd; ++p)
    {
        if ((*p & CELL_BOX) && !m_bDeclined)
        {
            m_ppBoxStart[nBox++] = p;
            *p &= ~CELL_BOX;
        }
        if (*p & CELL_MAN)
        {
            m_pManStart = p;
            *p &= ~CELL_MAN;
        }
        if ((*p & CELL_GOAL) && !m_bDeclined)
            m_ppGoals[nGoal++] = p;
    }

    static const int8_t dirStep[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    std::memcpy(m_dirStep, dirStep, sizeof m_dirStep);
    m_dirOffset[0] = int8_t(-cols);
    m_dirOffset[1] = 1;
    m_dirOffset[2] = cols;
    m_dirOffset[3] = -1;
    m_axisDir[0] = 1;
    m_axisDir[1] = 0;

    m_pMarkA = new uint8_t[m_nCells];
    m_pMarkB = new uint8_t[m_nCells];
    m_pScratchA = new uint8_t[m_nCells];
    m_pScratchB = new uint8_t[m_nCells];

    m_pSpare = new CSearchNode(m_nBoxes);
    m_pSolution = new CStep;

    m_pWalkPool = NewPathPool(m_nCells + 1);
    // A lone box can be reached with the man in up to four separate regions around it.
    m_pPushPool = NewPathPool(4 * m_nCells + 1);

    m_pWalkOpen = new CPathNode;
    m_pWalkClosed = new CPathNode;
    m_pPushOpen = new CPathNode;
    m_pPushClosed = new CPathNode;

    m_pCost = new int[m_nBoxes * m_nBoxes];
    m_pAssignment = std::make_unique<CAssignment>(m_nBoxes);

    // As many heads as box-offset sums a position can have: up to m_nBoxes x L, and one more
    // for a lone box on the last open cell. The search grows them as it stores nodes.
    int nLast = 0;
    for (int i = 0; i < m_nCells; ++i)
        if (m_pCells[i] != CELL_WALL)
            nLast = i;
    m_nHashHeads = m_nBoxes * nLast + 1;
    m_ppOpenHash = new CSearchNode*[m_nHashHeads]();
    m_ppClosedHash = new CSearchNode*[m_nHashHeads]();
    m_ppOpen = new CSearchNode*[BUCKET_COUNT]();
    m_ppClosed = new CSearchNode*[BUCKET_COUNT]();

    m_pPushDist = new int[m_nCells * m_nBoxes];
    m_pZoneSlack = nullptr;
    m_pZoneGoals = nullptr;
    m_pZoneRegion = nullptr;

    m_pCellKey = new uint64_t[m_nCells];
    for (int i = 0; i < m_nCells; ++i)
    {
        // splitmix64 of the offset
        uint64_t z = uint64_t(i + 1) * 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        m_pCellKey[i] = z ^ (z >> 31);
    }

    m_pManDist = new int[m_nCells];
    m_ppQueue = new uint8_t*[m_nCells];
    m_pQueueDist = new int[m_nCells];

    m_pLooseStart = nullptr;
    m_eMode = EMode::FewestPushes;
    m_eStopReason = EStopReason::None;
    m_nExpanded = 0;
    m_nStored = 0;
    m_nNodeBytes = 0;
    m_nBucketClock = 0;
}

CSolver::~CSolver()
{
    delete[] m_pQueueDist;
    delete[] m_ppQueue;
    delete[] m_pManDist;
    delete[] m_pZoneSlack;
    delete[] m_pZoneGoals;
    delete[] m_pZoneRegion;
    delete m_pWalkOpen;
    delete m_pWalkClosed;
    delete m_pPushOpen;
    delete m_pPushClosed;
    delete m_pSolution; // the steps behind it belong to the caller
    delete[] m_ppBoxStart;
    delete[] m_ppGoals;
    delete[] m_pCost;
    delete[] m_pCellKey;
    delete[] m_pPushDist;
    delete[] m_pCells;
    delete[] m_pZoneOf;
    delete[] m_pMarkA;
    delete[] m_pMarkB;
    delete[] m_pScratchA;
    delete[] m_pScratchB;
    delete[] m_pWalkPool;
    delete[] m_pPushPool;

    // Open nodes hang in the open buckets (the open chains link the same nodes); closed
    // nodes on the closed chains in every mode (the closed buckets link a subset of them).
    for (int b = 0; b < BUCKET_COUNT; ++b)
        for (CSearchNode* p = m_ppOpen[b]; p != nullptr;)
        {
            CSearchNode* pNext = p->m_pNextInBucket;
            delete p;
            p = pNext;
        }
    for (int k = 0; k < m_nHashHeads; ++k)
        for (CSearchNode* p = m_ppClosedHash[k]; p != nullptr;)
        {
            CSearchNode* pNext = p->m_pNextInHash;
            delete p;
            p = pNext;
        }
    delete m_pLooseStart;
    delete m_pSpare->m_pNextInBucket;
    delete m_pSpare;
    delete[] m_ppOpenHash;
    delete[] m_ppClosedHash;
    delete[] m_ppOpen;
    delete[] m_ppClosed;
}

void CSolver::SetLimits(const CSearchLimits& limits)
{
    m_limits = limits;
}

EStopReason CSolver::GetStopReason() const
{
    return m_eStopReason;
}

uint64_t CSolver::GetNodesExpanded() const
{
    return m_nExpanded;
}

uint64_t CSolver::GetNodesStored() const
{
    return m_nStored;
}

// Depth-first: right, left and down recurse; up continues in the same invocation.
void CSolver::FloodFill(uint8_t* p)
{
    const int nCols = m_nCols;
    for (;;)
    {
        if (!(p[1] & CELL_WALL))
        {
            p[1] = CELL_MARK;
            FloodFill(p + 1);
        }
        if (!(p[-1] & CELL_WALL))
        {
            p[-1] = CELL_MARK;
            FloodFill(p - 1);
        }
        if (!(p[nCols] & CELL_WALL))
        {
            p[nCols] = CELL_MARK;
            FloodFill(p + nCols);
        }
        if (p[-nCols] & CELL_WALL)
            return;
        p -= nCols;
        *p = CELL_MARK;
    }
}

// Breadth-first over m_pScratchA, whose boxes read exactly CELL_BOX: records the walking
// distance of every reached cell that touches a box.
void CSolver::FillManDistances(uint8_t* s)
{
    m_ppQueue[0] = s;
    m_pQueueDist[0] = 0;
    *s = CELL_MARK;
    int nTail = 1;
    for (int nHead = 0; nHead != nTail; ++nHead)
    {
        uint8_t* p = m_ppQueue[nHead];
        const int nDist = m_pQueueDist[nHead];
        for (int d = 0; d < 4; ++d)
        {
            uint8_t* n = p + m_dirOffset[d];
            if (*n == CELL_BOX)
                m_pManDist[p - m_pScratchA] = nDist;
            else if (!(*n & CELL_WALL))
            {
                m_ppQueue[nTail] = n;
                m_pQueueDist[nTail] = nDist + 1;
                ++nTail;
                *n = CELL_MARK;
            }
        }
    }
}
