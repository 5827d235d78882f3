// The box search: best-first over a bucket queue keyed by f, one push per step, with the
// man's walk folded into the push. Three cost modes share it.

#include "Solver.h"

#include <cstring>

namespace
{
// Hash chains are short (the heads grow with the nodes): a plain singly linked list.
void ChainPush(CSearchNode*& head, CSearchNode* node)
{
    node->m_pNextInHash = head;
    head = node;
}

void ChainRemove(CSearchNode*& head, CSearchNode* node)
{
    CSearchNode** ppLink = &head;
    while (*ppLink != node)
        ppLink = &(*ppLink)->m_pNextInHash;
    *ppLink = node->m_pNextInHash;
}

void WidenChildH(CSearchNode* node, int h)
{
    if (h < node->m_nChildMinH)
        node->m_nChildMinH = h;
    if (h > node->m_nChildMaxH)
        node->m_nChildMaxH = h;
}
} // namespace

// Buckets are stacks, newest first, linked both ways so that a node deep in a crowded bucket
// leaves it at once.
void CSolver::BucketPush(CSearchNode*& head, CSearchNode* node)
{
    node->m_pPrevInBucket = nullptr;
    node->m_pNextInBucket = head;
    if (head != nullptr)
        head->m_pPrevInBucket = node;
    head = node;
}

void CSolver::BucketRemove(CSearchNode*& head, CSearchNode* node)
{
    if (node->m_pPrevInBucket != nullptr)
        node->m_pPrevInBucket->m_pNextInBucket = node->m_pNextInBucket;
    else
        head = node->m_pNextInBucket;
    if (node->m_pNextInBucket != nullptr)
        node->m_pNextInBucket->m_pPrevInBucket = node->m_pPrevInBucket;
}

CStep* CSolver::SolveAny()
{
    return Search(EMode::Any);
}

CStep* CSolver::SolveFewestPushes()
{
    return Search(EMode::FewestPushes);
}

CStep* CSolver::SolveFewestMoves()
{
    return Search(EMode::FewestMoves);
}

CStep* CSolver::Search(EMode mode)
{
    CStep* pSolution = RunSearch(mode);
    PublishProgress();
    return pSolution;
}

void CSolver::PublishProgress()
{
    if (m_limits.m_pProgress != nullptr)
    {
        m_limits.m_pProgress->m_nExpanded.store(m_nExpanded, std::memory_order_relaxed);
        m_limits.m_pProgress->m_nStored.store(m_nStored, std::memory_order_relaxed);
    }
}

// The stop rule, checked once per expanded node.
bool CSolver::ShouldStop()
{
    PublishProgress();
    if (m_limits.m_pCancel != nullptr && m_limits.m_pCancel->load(std::memory_order_relaxed))
        m_eStopReason = EStopReason::Cancelled;
    else if ((m_limits.m_nMaxNodes != 0 && m_nExpanded >= m_limits.m_nMaxNodes) ||
             (m_limits.m_nMaxBytes != 0 && m_nStored * m_nNodeBytes > m_limits.m_nMaxBytes))
        m_eStopReason = EStopReason::Budget;
    return m_eStopReason != EStopReason::None;
}

CStep* CSolver::RunSearch(EMode mode)
{
    m_eMode = mode;
    if (m_bDeclined || !PrepareZones())
        return nullptr;
    m_nNodeBytes = CSearchNode::Bytes(m_nBoxes);

    const int n = m_nBoxes;
    CSearchNode* start = new CSearchNode(m_nBoxes);
    start->m_nBoxSum = 0;
    start->m_nColSum = 0;
    start->m_nBoxKey = 0;
    for (int i = 0; i < n; ++i)
    {
        start->m_ppBoxes[i] = m_ppBoxStart[i];
        const int x = int(m_ppBoxStart[i] - m_pCells);
        start->m_nBoxSum += x;
        start->m_nColSum += x % m_nCols;
        start->m_nBoxKey ^= m_pCellKey[x];
    }
    start->m_pMan = m_pManStart;
    std::memcpy(start->m_pZoneSlack, m_pZoneSlack, g_nZones);

    for (int i = 0; i < n; ++i)
        *m_ppBoxStart[i] |= CELL_BOX;
    int nOffGoal = 0;
    for (int g = 0; g < n; ++g)
        nOffGoal += !(*m_ppGoals[g] & CELL_BOX);
    for (int i = 0; i < n; ++i)
        *m_ppBoxStart[i] &= ~CELL_BOX;
    start->m_nOffGoal = int8_t(nOffGoal);
    if (nOffGoal == 0)
    {
        m_pLooseStart = start;
        return nullptr;
    }

    if (mode == EMode::Any)
        ComputeBoundGreedy(start);
    else
    {
        start->m_g = 0;
        ComputeBound(start);
    }
    if (start->m_f >= BUCKET_COUNT)
    {
        m_pLooseStart = start;
        return nullptr;
    }
    m_nMinBucket = m_nMaxBucket = start->m_f;
    BucketPush(m_ppOpen[start->m_f], start);
    ChainPush(m_ppOpenHash[HashIndex(start)], start);
    m_nStored = 1;

    while (m_nMinBucket != BUCKET_COUNT)
    {
        CSearchNode* o = m_ppOpen[m_nMinBucket];
        if (mode == EMode::FewestMoves && o->m_nOffGoal == 0)
            return ReconstructSolution(o);
        if (ShouldStop())
            return nullptr;

        BucketRemove(m_ppOpen[m_nMinBucket], o);
        if (m_ppOpen[m_nMinBucket] == nullptr)
        {
            int b = m_nMinBucket + 1;
            while (b <= m_nMaxBucket && m_ppOpen[b] == nullptr)
                ++b;
            if (b <= m_nMaxBucket)
                m_nMinBucket = b;
            else
            {
                m_nMinBucket = BUCKET_COUNT;
                m_nMaxBucket = 0;
            }
        }
        ChainRemove(m_ppOpenHash[HashIndex(o)], o);
        ChainPush(m_ppClosedHash[HashIndex(o)], o);
        if (mode == EMode::FewestPushes)
            BucketPush(m_ppClosed[o->m_g], o);

        ++m_nExpanded;
        if (CSearchNode* goal = Expand(o))
            return ReconstructSolution(goal);
    }
    return nullptr;
}

// Tries every push of o, in box order and within a box in direction order, filing the
// children that survive. Returns a child with every box on a goal, found at generation.
CSearchNode* CSolver::Expand(CSearchNode* o)
{
    const EMode mode = m_eMode;
    const int n = m_nBoxes;

    std::memcpy(m_pScratchA, m_pCells, m_nCells);
    const uint8_t boxCode = mode == EMode::FewestMoves ? CELL_BOX : CELL_WALL;
    for (int i = 0; i < n; ++i)
        m_pScratchA[o->m_ppBoxes[i] - m_pCells] = boxCode;
    uint8_t* pMan = m_pScratchA + (o->m_pMan - m_pCells);
    if (mode == EMode::FewestMoves)
        FillManDistances(pMan);
    else
    {
        m_pFillStart = pMan;
        *pMan = CELL_MARK;
        FloodFill(pMan);
    }
    if (mode == EMode::FewestPushes)
    {
        o->m_nChildMinH = BUCKET_COUNT;
        o->m_nChildMaxH = 0;
    }

    for (int i = 0; i < n; ++i)
    {
        uint8_t* s = o->m_ppBoxes[i];
        const int nS = int(s - m_pCells);
        for (int j = 0; j < 4; ++j)
        {
            // The man on M pushes the box from S to T.
            const int off = m_dirOffset[j];
            uint8_t* t = s - off;
            const int nT = nS - off;
            const int nM = nS + off;
            if (m_pScratchA[nM] != CELL_MARK)
                continue;
            if (m_pScratchA[nT] == CELL_WALL || m_pScratchA[nT] == CELL_BOX)
                continue;
            const int nFrom = m_pZoneOf[nS];
            const int nTo = m_pZoneOf[nT];
            if (nFrom != nTo && o->m_pZoneSlack[nTo] == 0 && m_pZoneGoals[nTo] <= m_pZoneGoals[nFrom])
                continue;

            for (int k = 0; k < n; ++k)
                *o->m_ppBoxes[k] |= CELL_BOX;
            *s &= ~CELL_BOX;
            *t |= CELL_BOX;
            m_pCurrent = o;
            const uint8_t bFrozen = IsFrozenPush(t);
            for (int k = 0; k < n; ++k)
                *o->m_ppBoxes[k] &= ~CELL_BOX;
            *t &= ~CELL_BOX;
            if (bFrozen)
                continue;

            CSearchNode*& spare = m_pSpare->m_pNextInBucket;
            if (spare == nullptr)
                spare = new CSearchNode(m_nBoxes);
            CSearchNode* child = spare;
            std::memcpy(child->m_ppBoxes, o->m_ppBoxes, n * sizeof(uint8_t*));
            child->m_ppBoxes[i] = t;
            child->m_nOffGoal = int8_t(o->m_nOffGoal + ((*s & CELL_GOAL) ? 1 : 0) - ((*t & CELL_GOAL) ? 1 : 0));
            child->m_nBoxSum = o->m_nBoxSum - off;
            child->m_nColSum = o->m_nColSum - m_dirStep[j][1];
            child->m_nBoxKey = o->m_nBoxKey ^ m_pCellKey[nS] ^ m_pCellKey[nT];
            child->m_pMan = s;
            if (mode == EMode::FewestPushes)
                child->m_g = o->m_g + 1;
            else if (mode == EMode::FewestMoves)
                child->m_g = o->m_g + m_pManDist[nM] + 1;

            if (mode != EMode::FewestMoves)
            {
                if (child->m_nOffGoal == 0)
                {
                    child->m_pParent = o;
                    return child;
                }
                std::memcpy(m_pScratchB, m_pCells, m_nCells);
                for (int k = 0; k < n; ++k)
                    m_pScratchB[child->m_ppBoxes[k] - m_pCells] = CELL_WALL;
                m_pFillStart = m_pScratchB + nS;
                *m_pFillStart = CELL_MARK;
                FloodFill(m_pFillStart);
            }

            if (IsDuplicate(o, child))
                continue;

            child->m_nMovedBox = int8_t(i);
            child->m_pParent = o;
            if (mode == EMode::Any)
                UpdateBoundGreedy(child);
            else
                UpdateBound(child);
            if (child->m_f >= BUCKET_COUNT)
                continue;

            InheritZoneSlack(o, child, nFrom, nTo);

            spare = nullptr;
            if (child->m_f > m_nMaxBucket)
                m_nMaxBucket = child->m_f;
            if (mode == EMode::FewestPushes)
                WidenChildH(o, child->m_h);
            ChainPush(m_ppOpenHash[HashIndex(child)], child);
            PushOpenBucket(child);
            if (++m_nStored > uint64_t(m_nHashHeads))
                GrowHash();
        }
    }
    return nullptr;
}

// The zone counters describe the position: a box leaving zone F frees a place in every
// zone whose tally region holds F, and entering zone Z takes one in every zone whose region
// holds Z.
void CSolver::InheritZoneSlack(const CSearchNode* parent, CSearchNode* child, int from, int to)
{
    std::memcpy(child->m_pZoneSlack, parent->m_pZoneSlack, g_nZones);
    if (from == to)
        return;
    const uint8_t* pRegion = m_pZoneRegion;
    for (int z = 0; z < g_nZones; ++z, pRegion += g_nZones)
        child->m_pZoneSlack[z] = int8_t(child->m_pZoneSlack[z] + pRegion[from] - pRegion[to]);
}

// A position has at most one node among the open and closed ones, so which chain it hangs
// in decides nothing but the length of the scans: the chains are keyed by the box set, and
// the heads grow with the nodes stored.
int CSolver::HashIndex(const CSearchNode* node) const
{
    return int(node->m_nBoxKey % uint64_t(m_nHashHeads));
}

void CSolver::GrowHash()
{
    const int nOldHeads = m_nHashHeads;
    CSearchNode** ppOldOpen = m_ppOpenHash;
    CSearchNode** ppOldClosed = m_ppClosedHash;
    m_nHashHeads = 2 * nOldHeads + 1;
    m_ppOpenHash = new CSearchNode*[m_nHashHeads]();
    m_ppClosedHash = new CSearchNode*[m_nHashHeads]();
    for (int k = 0; k < nOldHeads; ++k)
    {
        for (CSearchNode* p = ppOldOpen[k]; p != nullptr;)
        {
            CSearchNode* pNext = p->m_pNextInHash;
            ChainPush(m_ppOpenHash[HashIndex(p)], p);
            p = pNext;
        }
        for (CSearchNode* p = ppOldClosed[k]; p != nullptr;)
        {
            CSearchNode* pNext = p->m_pNextInHash;
            ChainPush(m_ppClosedHash[HashIndex(p)], p);
            p = pNext;
        }
    }
    delete[] ppOldOpen;
    delete[] ppOldClosed;
}

void CSolver::PushOpenBucket(CSearchNode* node)
{
    BucketPush(m_ppOpen[node->m_f], node);
    if (node->m_f < m_nMinBucket)
        m_nMinBucket = node->m_f;
}

void CSolver::UnlinkOpenBucket(CSearchNode* node)
{
    BucketRemove(m_ppOpen[node->m_f], node);
}

// Whether x stands for the child's position: cheap keys first, the box set last.
bool CSolver::IsSamePosition(const CSearchNode* x, const CSearchNode* child) const
{
    if (x->m_nBoxSum != child->m_nBoxSum || x->m_nColSum != child->m_nColSum ||
        x->m_nOffGoal != child->m_nOffGoal)
        return false;
    if (m_eMode == EMode::FewestMoves ? x->m_pMan != child->m_pMan
                                      : m_pScratchB[x->m_pMan - m_pCells] != CELL_MARK)
        return false;
    const int n = m_nBoxes;
    for (int i = 0; i < n; ++i)
        *x->m_ppBoxes[i] ^= CELL_BOX;
    bool bSame = true;
    for (int i = 0; i < n && bSame; ++i)
        bSame = (*child->m_ppBoxes[i] & CELL_BOX) != 0;
    for (int i = 0; i < n; ++i)
        *x->m_ppBoxes[i] ^= CELL_BOX;
    return bSame;
}

// The duplicate checks: ancestors, then open, then closed nodes. A match ends the push;
// a cheaper way to an open or closed node is taken over by that node first.
bool CSolver::IsDuplicate(CSearchNode* o, CSearchNode* child)
{
    // The box-set key settles almost every comparison before the full test.
    const uint64_t nKey = child->m_nBoxKey;
    for (const CSearchNode* x = o->m_pParent; x != nullptr; x = x->m_pParent)
        if (x->m_nBoxKey == nKey && IsSamePosition(x, child))
            return true;

    for (CSearchNode* p = m_ppOpenHash[HashIndex(child)]; p != nullptr; p = p->m_pNextInHash)
    {
        if (p->m_nBoxKey != nKey || !IsSamePosition(p, child))
            continue;
        if (m_eMode != EMode::Any && child->m_g < p->m_g)
        {
            p->m_pParent = o;
            if (m_eMode == EMode::FewestPushes)
                WidenChildH(o, p->m_h);
            UnlinkOpenBucket(p);
            p->m_g = child->m_g;
            p->m_f = p->m_g + p->m_h;
            PushOpenBucket(p);
        }
        return true;
    }

    for (CSearchNode* c = m_ppClosedHash[HashIndex(child)]; c != nullptr; c = c->m_pNextInHash)
    {
        if (c->m_nBoxKey != nKey || !IsSamePosition(c, child))
            continue;
        if (m_eMode == EMode::Any || child->m_g >= c->m_g)
            return true;
        c->m_pParent = o;
        if (m_eMode == EMode::FewestPushes)
        {
            WidenChildH(o, c->m_h);
            BucketRemove(m_ppClosed[c->m_g], c);
            ShiftDescendants(c, c->m_g - child->m_g);
            c->m_g = child->m_g;
            c->m_f = c->m_g + c->m_h;
            BucketPush(m_ppClosed[c->m_g], c);
        }
        else
        {
            c->m_g = child->m_g;
            c->m_f = c->m_g + c->m_h;
            ChainRemove(m_ppClosedHash[HashIndex(c)], c);
            ChainPush(m_ppOpenHash[HashIndex(c)], c);
            if (c->m_f > m_nMaxBucket)
                m_nMaxBucket = c->m_f;
            PushOpenBucket(c);
        }
        return true;
    }
    return false;
}

// Lowers g and f of every descendant of node by gain; node's own g is still the old one.
// Children of node sit in the open buckets g + 1 + h over its recorded range of child h,
// and in closed bucket g + 1.
void CSolver::ShiftDescendants(CSearchNode* node, int gain)
{
    if (node->m_nChildMinH == BUCKET_COUNT)
        return;
    const int nFirst = node->m_g + 1 + node->m_nChildMinH;
    const int nLast = node->m_g + 1 + node->m_nChildMaxH;
    for (int b = nFirst; b <= nLast; ++b)
    {
        CSearchNode* pNext;
        for (CSearchNode* y = m_ppOpen[b]; y != nullptr; y = pNext)
        {
            pNext = y->m_pNextInBucket;
            if (y->m_pParent != node)
                continue;
            BucketRemove(m_ppOpen[b], y);
            y->m_g -= gain;
            y->m_f -= gain;
            PushOpenBucket(y);
        }
    }

    // The recursion files grandchildren only at the heads of buckets, and takes out none of
    // this bucket's nodes, so the saved link stays good.
    const int nClosed = node->m_g + 1;
    CSearchNode* pNext;
    for (CSearchNode* z = m_ppClosed[nClosed]; z != nullptr; z = pNext)
    {
        pNext = z->m_pNextInBucket;
        if (z->m_pParent != node)
            continue;
        BucketRemove(m_ppClosed[nClosed], z);
        ShiftDescendants(z, gain);
        z->m_g -= gain;
        z->m_f -= gain;
        BucketPush(m_ppClosed[z->m_g], z);
    }
}
