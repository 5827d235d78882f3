// The same-position test and the duplicate rules of the three modes, on hand-built nodes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Solver.h"
#include "TestBoard.h"

namespace
{
using EMode = CSolver::EMode;

// Builds search nodes by hand and files them in the solver's own lists, so that a single rule can
// be called without running a search. The usual order is Reset or a mode, then AddClosed and
// AddOpen for the known nodes, then SetChild, then the call under test.
class SearchRules : public ::testing::Test
{
protected:
    SearchRules()
        : m_board(BoardFromText({
              "########",
              "#@     #",
              "#  $ $ #",
              "#  ..  #",
              "#      #",
              "########",
          }))
    {
        Reset(EMode::FewestPushes);
    }

    // A fresh solver with empty lists; the old one frees the nodes it holds.
    void Reset(EMode mode)
    {
        m_pSolver = std::make_unique<CSolver>(m_board.Data(), m_board.m_nRows, m_board.m_nCols);
        m_pSolver->PrepareZones();
        // An empty range, lowest above highest, so that the first AddOpen sets both ends.
        m_pSolver->m_nMinBucket = BUCKET_COUNT;
        m_pSolver->m_nMaxBucket = 0;
        m_pSolver->m_eMode = mode;
    }

    // Points into the cells of the current solver, so nodes made before a Reset must not be used
    // after it.
    uint8_t* Cell(int row, int col) { return m_pSolver->m_pCells + m_board.Offset(row, col); }

    // A node with the position's keys filled in; the solver frees it once it is on a list
    // or in the spare slot.
    CSearchNode* Node(std::initializer_list<std::pair<int, int>> boxes, std::pair<int, int> man, int g, int h)
    {
        // The box array is sized by the solver's count, two on this board, so each call has to
        // list exactly two boxes.
        CSearchNode* node = new CSearchNode(m_pSolver->m_nBoxes);
        node->m_nBoxSum = node->m_nColSum = 0;
        node->m_nBoxKey = 0;
        node->m_nOffGoal = 0;
        int i = 0;
        for (auto [r, c] : boxes)
        {
            node->m_ppBoxes[i++] = Cell(r, c);
            node->m_nBoxSum += m_board.Offset(r, c);
            node->m_nColSum += c;
            // The sums and the XOR do not depend on order, so the same boxes listed the other way
            // round get the same keys.
            node->m_nBoxKey ^= m_pSolver->m_pCellKey[m_board.Offset(r, c)];
            node->m_nOffGoal += !(*Cell(r, c) & CELL_GOAL);
        }
        node->m_pMan = Cell(man.first, man.second);
        node->m_g = g;
        node->m_h = h;
        node->m_f = g + h;
        // No children yet: the empty range of h again, which a test fills in when it hangs
        // children below the node.
        node->m_nChildMinH = BUCKET_COUNT;
        node->m_nChildMaxH = 0;
        return node;
    }

    // Puts the node at the head of its hash chain and in the bucket of its f, which must be final
    // by then, and widens the bucket range to include it.
    void AddOpen(CSearchNode* node)
    {
        CSolver::BucketPush(m_pSolver->m_ppOpen[node->m_f], node);
        node->m_pNextInHash = m_pSolver->m_ppOpenHash[m_pSolver->HashIndex(node)];
        m_pSolver->m_ppOpenHash[m_pSolver->HashIndex(node)] = node;
        m_pSolver->m_nMinBucket = std::min(m_pSolver->m_nMinBucket, node->m_f);
        m_pSolver->m_nMaxBucket = std::max(m_pSolver->m_nMaxBucket, node->m_f);
    }

    void AddClosed(CSearchNode* node)
    {
        node->m_pNextInHash = m_pSolver->m_ppClosedHash[m_pSolver->HashIndex(node)];
        m_pSolver->m_ppClosedHash[m_pSolver->HashIndex(node)] = node;
        // Only this mode files closed nodes by g as well, so a test has to set the mode before it
        // adds them.
        if (m_pSolver->m_eMode == EMode::FewestPushes)
        {
            CSolver::BucketPush(m_pSolver->m_ppClosed[node->m_g], node);
        }
    }

    // The child under test waits in the spare slot, with the man's reach in scratch B.
    void SetChild(CSearchNode* child)
    {
        m_pSolver->m_pSpare->m_pNextInBucket = child;
        std::memcpy(m_pSolver->m_pScratchB, m_pSolver->m_pCells, m_pSolver->m_nCells);
        for (int i = 0; i < m_pSolver->m_nBoxes; ++i)
            m_pSolver->m_pScratchB[child->m_ppBoxes[i] - m_pSolver->m_pCells] = CELL_WALL;
        // The boxes stand as walls in the copy, so the fill from the man's cell marks just the
        // cells he can walk to.
        m_pSolver->m_pFillStart = m_pSolver->m_pScratchB + (child->m_pMan - m_pSolver->m_pCells);
        *m_pSolver->m_pFillStart = CELL_MARK;
        m_pSolver->FloodFill(m_pSolver->m_pFillStart);
    }

    // Looks for this very node, not for an equal one. The member pointer picks the chain to
    // follow, by bucket or by hash; an empty list gives false.
    static bool InList(CSearchNode* head, const CSearchNode* node, CSearchNode* CSearchNode::*pNext)
    {
        for (; head != nullptr; head = head->*pNext)
            if (head == node)
                return true;
        return false;
    }

    CTestBoard m_board;
    std::unique_ptr<CSolver> m_pSolver;
};
} // namespace

TEST_F(SearchRules, SamePositionComparesTheManByRegionOrByCellPerMode)
{
    CSearchNode* child = Node({{2, 3}, {2, 5}}, {1, 1}, 5, 2);
    SetChild(child);
    CSearchNode* sameRegion = Node({{2, 5}, {2, 3}}, {4, 6}, 5, 2); // boxes listed the other way
    CSearchNode* sameCell = Node({{2, 3}, {2, 5}}, {1, 1}, 5, 2);
    // One box a row lower: the columns still add up to 8, so the column sum alone cannot tell this
    // position from the child's.
    CSearchNode* otherBoxes = Node({{2, 3}, {3, 5}}, {1, 1}, 5, 2);
    AddClosed(sameRegion);
    AddClosed(sameCell);
    AddClosed(otherBoxes);
    // Taken before the comparisons, to show at the end that they left the board as it was.
    const std::vector<uint8_t> cells(m_pSolver->m_pCells, m_pSolver->m_pCellsEnd);

    m_pSolver->m_eMode = EMode::FewestPushes;
    EXPECT_TRUE(m_pSolver->IsSamePosition(sameRegion, child));
    EXPECT_TRUE(m_pSolver->IsSamePosition(sameCell, child));
    EXPECT_FALSE(m_pSolver->IsSamePosition(otherBoxes, child));
    m_pSolver->m_eMode = EMode::Any;
    EXPECT_TRUE(m_pSolver->IsSamePosition(sameRegion, child));
    m_pSolver->m_eMode = EMode::FewestMoves;
    EXPECT_FALSE(m_pSolver->IsSamePosition(sameRegion, child)) << "another man cell is another position";
    EXPECT_TRUE(m_pSolver->IsSamePosition(sameCell, child));
    EXPECT_EQ(std::vector<uint8_t>(m_pSolver->m_pCells, m_pSolver->m_pCellsEnd), cells) << "box bits toggled back";
}

TEST_F(SearchRules, SamePositionNeedsTheManInTheSameRegion)
{
    // A man outside the child's reach (its region drawn smaller here) is another position.
    CSearchNode* child = Node({{2, 3}, {2, 5}}, {1, 1}, 5, 2);
    SetChild(child);
    // Has to come after SetChild, which redraws the whole of scratch B.
    m_pSolver->m_pScratchB[m_board.Offset(4, 6)] = CELL_FLOOR; // as if walled off from the child's man
    CSearchNode* elsewhere = Node({{2, 3}, {2, 5}}, {4, 6}, 5, 2);
    AddClosed(elsewhere);
    m_pSolver->m_eMode = EMode::FewestPushes;
    EXPECT_FALSE(m_pSolver->IsSamePosition(elsewhere, child));
}

TEST_F(SearchRules, CheaperWayToAnOpenNodeMovesItInTheCostModes)
{
    for (EMode mode : {EMode::FewestPushes, EMode::FewestMoves})
    {
        SCOPED_TRACE(int(mode));
        Reset(mode);
        // Bound after Reset, which replaces the solver.
        CSolver& s = *m_pSolver;
        CSearchNode* o = Node({{2, 2}, {2, 5}}, {2, 1}, 2, 4);
        AddClosed(o);
        CSearchNode* p = Node({{2, 3}, {2, 5}}, {2, 2}, 6, 3);
        AddOpen(p);
        // Filed after p, so p is no longer the head of bucket 9 and has to be unlinked from behind
        // this node.
        CSearchNode* other = Node({{3, 3}, {2, 5}}, {2, 2}, 2, 7); // shares p's bucket 9
        AddOpen(other);
        // The position that o gives when its man at (2,1) pushes the box from (2,2) to (2,3),
        // reached at 3 where p had cost 6.
        CSearchNode* child = Node({{2, 3}, {2, 5}}, {2, 2}, 3, 0);
        SetChild(child);

        EXPECT_TRUE(s.IsDuplicate(o, child));
        EXPECT_EQ(p->m_pParent, o);
        EXPECT_EQ(p->m_g, 3);
        // The new g of 3 plus p's own h of 3; the child's h of 0 plays no part.
        EXPECT_EQ(p->m_f, 6);
        EXPECT_EQ(s.m_ppOpen[6], p);
        EXPECT_FALSE(InList(s.m_ppOpen[9], p, &CSearchNode::m_pNextInBucket));
        EXPECT_EQ(s.m_ppOpen[9], other);
        EXPECT_EQ(s.m_nMinBucket, 6);
        EXPECT_EQ(p->m_pMan, Cell(2, 2)) << "the open node keeps its own man";
        if (mode == EMode::FewestPushes)
        {
            EXPECT_EQ(o->m_nChildMinH, 3);
            EXPECT_EQ(o->m_nChildMaxH, 3);
        }
    }
}

// The child is dropped all the same, but nothing is re-filed: in Any mode p stays although it
// costs 9 against 3, and in FewestPushes a tie at 3 is no gain. The parent stays unset and o
// records no child.
TEST_F(SearchRules, EqualCostOrAnySolutionModeLeavesTheOpenNodeAlone)
{
    for (EMode mode : {EMode::Any, EMode::FewestPushes})
    {
        Reset(mode);
        CSearchNode* o = Node({{2, 2}, {2, 5}}, {2, 1}, 2, 4);
        AddClosed(o);
        CSearchNode* p = Node({{2, 3}, {2, 5}}, {2, 2}, mode == EMode::Any ? 9 : 3, 3);
        AddOpen(p);
        CSearchNode* child = Node({{2, 3}, {2, 5}}, {2, 2}, 3, 0);
        SetChild(child);
        EXPECT_TRUE(m_pSolver->IsDuplicate(o, child));
        EXPECT_EQ(p->m_pParent, nullptr);
        EXPECT_EQ(m_pSolver->m_ppOpen[p->m_f], p);
        EXPECT_EQ(o->m_nChildMinH, BUCKET_COUNT);
    }
}

TEST_F(SearchRules, CheaperWayToAClosedNodeReopensItInTheFewestMovesMode)
{
    m_pSolver->m_eMode = EMode::FewestMoves;
    CSearchNode* o = Node({{2, 2}, {2, 5}}, {2, 1}, 2, 4);
    AddClosed(o);
    CSearchNode* c = Node({{2, 3}, {2, 5}}, {2, 2}, 8, 3);
    AddClosed(c);
    CSearchNode* child = Node({{2, 3}, {2, 5}}, {2, 2}, 4, 0);
    SetChild(child);

    EXPECT_TRUE(m_pSolver->IsDuplicate(o, child));
    EXPECT_EQ(c->m_pParent, o);
    EXPECT_EQ(c->m_g, 4);
    // The new g of 4 plus the node's own h of 3, so it goes back to the open list in bucket 7.
    EXPECT_EQ(c->m_f, 7);
    EXPECT_EQ(m_pSolver->m_ppOpen[7], c);
    EXPECT_TRUE(InList(m_pSolver->m_ppOpenHash[m_pSolver->HashIndex(c)], c, &CSearchNode::m_pNextInHash));
    EXPECT_FALSE(InList(m_pSolver->m_ppClosedHash[m_pSolver->HashIndex(c)], c, &CSearchNode::m_pNextInHash));
    // The open lists were empty, so the reopened node alone sets both ends of the range.
    EXPECT_EQ(m_pSolver->m_nMinBucket, 7);
    EXPECT_EQ(m_pSolver->m_nMaxBucket, 7);
}

TEST_F(SearchRules, CheaperWayToAClosedNodeShiftsItsDescendantsInTheFewestPushesMode)
{
    m_pSolver->m_eMode = EMode::FewestPushes;
    CSearchNode* o = Node({{2, 2}, {2, 5}}, {2, 1}, 1, 4);
    AddClosed(o);
    CSearchNode* c = Node({{2, 3}, {2, 5}}, {2, 2}, 4, 3);
    AddClosed(c);
    CSearchNode* y = Node({{2, 4}, {2, 5}}, {2, 3}, 5, 2);
    y->m_pParent = c;
    AddOpen(y);
    // Set by hand, as AddOpen does not tell the parent: the only child, y, has h 2.
    c->m_nChildMinH = c->m_nChildMaxH = 2;
    CSearchNode* child = Node({{2, 3}, {2, 5}}, {2, 2}, 2, 0);
    SetChild(child);

    EXPECT_TRUE(m_pSolver->IsDuplicate(o, child));
    EXPECT_EQ(c->m_pParent, o);
    EXPECT_EQ(c->m_g, 2);
    EXPECT_EQ(m_pSolver->m_ppClosed[2], c) << "stays closed, filed by its new g";
    EXPECT_FALSE(InList(m_pSolver->m_ppClosed[4], c, &CSearchNode::m_pNextInBucket));
    // The node went from 4 to 2, so its child drops by the same 2, from g 5 to 3 and from f 7 to
    // 5.
    EXPECT_EQ(y->m_g, 3);
    EXPECT_EQ(y->m_f, 5);
    EXPECT_EQ(m_pSolver->m_ppOpen[5], y);
    EXPECT_EQ(m_pSolver->m_nMinBucket, 5);
    EXPECT_EQ(o->m_nChildMinH, 3);
}

// Taking the cheaper way would make o the parent of its own parent a, and the chain of parents
// would run in a circle. So a keeps its g of 50 although the child costs only 3.
TEST_F(SearchRules, AChildEqualToAnAncestorIsDroppedInEveryModeWhateverItsCost)
{
    for (EMode mode : {EMode::Any, EMode::FewestPushes, EMode::FewestMoves})
    {
        Reset(mode);
        CSearchNode* a = Node({{2, 3}, {2, 5}}, {2, 2}, 50, 3); // costlier than the child
        AddClosed(a);
        CSearchNode* o = Node({{2, 2}, {2, 5}}, {2, 1}, 2, 4);
        o->m_pParent = a;
        AddClosed(o);
        CSearchNode* child = Node({{2, 3}, {2, 5}}, {2, 2}, 3, 0);
        SetChild(child);
        EXPECT_TRUE(m_pSolver->IsDuplicate(o, child));
        EXPECT_EQ(a->m_g, 50);
        EXPECT_EQ(a->m_pParent, nullptr);
    }
}

TEST_F(SearchRules, ShiftDescendantsLowersEveryNodeBelowAndRefilesIt)
{
    m_pSolver->m_eMode = EMode::FewestPushes;
    CSearchNode* x = Node({{2, 3}, {2, 5}}, {2, 2}, 4, 3);
    AddClosed(x);
    CSearchNode* y = Node({{2, 4}, {2, 5}}, {2, 3}, 5, 2); // open child, bucket 7
    y->m_pParent = x;
    AddOpen(y);
    CSearchNode* stranger = Node({{3, 3}, {2, 5}}, {2, 3}, 5, 2); // same bucket, other parent
    AddOpen(stranger);
    CSearchNode* z = Node({{1, 3}, {2, 5}}, {2, 3}, 5, 3); // closed child
    z->m_pParent = x;
    AddClosed(z);
    CSearchNode* w = Node({{1, 4}, {2, 5}}, {1, 3}, 6, 1); // open grandchild, bucket 7
    w->m_pParent = z;
    AddOpen(w);
    // The children's h values span 2 (y) to 3 (z); z below has the one child w with h 1.
    x->m_nChildMinH = 2;
    x->m_nChildMaxH = 3;
    z->m_nChildMinH = z->m_nChildMaxH = 1;

    // A saving of 2 takes y from f 7 to 5, z from 8 to 6 and w, one level further down, from 7 to
    // 5.
    m_pSolver->ShiftDescendants(x, 2);
    EXPECT_EQ(x->m_g, 4) << "the caller lowers the node itself";
    EXPECT_EQ(y->m_g, 3);
    EXPECT_EQ(y->m_f, 5);
    EXPECT_EQ(z->m_g, 3);
    EXPECT_EQ(z->m_f, 6);
    EXPECT_EQ(m_pSolver->m_ppClosed[3], z);
    EXPECT_EQ(w->m_g, 4);
    EXPECT_EQ(w->m_f, 5);
    EXPECT_EQ(stranger->m_f, 7);
    // Alone in bucket 7 now: y and w have been taken out around it, while a node with another
    // parent keeps its place.
    EXPECT_EQ(m_pSolver->m_ppOpen[7], stranger);
    EXPECT_EQ(stranger->m_pNextInBucket, nullptr);
    // Bucket 5 holds the grandchild, moved last, before the child.
    EXPECT_EQ(m_pSolver->m_ppOpen[5], w);
    EXPECT_EQ(w->m_pNextInBucket, y);
    EXPECT_EQ(m_pSolver->m_nMinBucket, 5);
}
