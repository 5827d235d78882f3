// The board view's painting: icons by cell code and facing, white for unknown codes, and
// the scroll range.

#include <QScrollBar>
#include <QTest>

#include "AppFixture.h"
#include "Pictures.h"
#include "Resource.h"

namespace
{

QImage CellImage(CAppUnderTest& app, int row, int column)
{
    app.View().horizontalScrollBar()->setValue(0);
    app.View().verticalScrollBar()->setValue(0);
    const QImage shot = app.View().viewport()->grab().toImage();
    return shot.copy(column * 32, row * 32, 32, 32).convertToFormat(QImage::Format_ARGB32);
}

QImage IconImage(int nID)
{
    return LoadIconResource(nID).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class CViewTest : public QObject
{
    Q_OBJECT

private slots:
    void cellIcons_data();
    void cellIcons();
    void unknownCodeStaysWhite();
    void scrollRange();
};

void CViewTest::cellIcons_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("icon");
    QTest::newRow("wall") << int(CELL_WALL) << 1 << IDI_WALL;
    QTest::newRow("floor") << int(CELL_FLOOR) << 1 << IDI_FLOOR;
    QTest::newRow("goal") << int(CELL_GOAL) << 1 << IDI_GOAL;
    QTest::newRow("box") << int(CELL_BOX) << 1 << IDI_BOX;
    QTest::newRow("box on goal") << int(CELL_BOX_ON_GOAL) << 1 << IDI_BOX_ON_GOAL;
    QTest::newRow("man up") << int(CELL_MAN) << 0 << IDI_MAN_UP;
    QTest::newRow("man right") << int(CELL_MAN) << 1 << IDI_MAN_RIGHT;
    QTest::newRow("man down") << int(CELL_MAN) << 2 << IDI_MAN_DOWN;
    QTest::newRow("man left") << int(CELL_MAN) << 3 << IDI_MAN_LEFT;
    QTest::newRow("man on goal up") << int(CELL_MAN_ON_GOAL) << 0 << IDI_MAN_ON_GOAL_UP;
    QTest::newRow("man on goal right") << int(CELL_MAN_ON_GOAL) << 1 << IDI_MAN_ON_GOAL_RIGHT;
    QTest::newRow("man on goal down") << int(CELL_MAN_ON_GOAL) << 2 << IDI_MAN_ON_GOAL_DOWN;
    QTest::newRow("man on goal left") << int(CELL_MAN_ON_GOAL) << 3 << IDI_MAN_ON_GOAL_LEFT;
}

void CViewTest::cellIcons()
{
    QFETCH(int, code);
    QFETCH(int, direction);
    QFETCH(int, icon);
    CAppUnderTest app;
    if (code & CELL_MAN)
    {
        // The man steps in the direction from the middle, onto floor or onto a goal.
        if (code & CELL_GOAL)
            app.LoadLevel({"#######", "#  .  #", "# .@. #", "#  .  #", "#$$ $$#", "#######"});
        else
            app.LoadLevel({"#######", "#     #", "#  @  #", "#     #", "#######"});
        QVERIFY(app.Doc().Move(direction));
        const CCell man = CCell{2, 3} + DIRECTION_DELTAS[direction];
        QCOMPARE(CellImage(app, man.m_row, man.m_col), IconImage(icon));
        return;
    }
    QVERIFY(app.Doc().EditCell({2, 3}, static_cast<uint8_t>(code)));
    QCOMPARE(app.Doc().Direction(), direction);
    QCOMPARE(CellImage(app, 2, 3), IconImage(icon));
}

void CViewTest::unknownCodeStaysWhite()
{
    CAppUnderTest app;
    QVERIFY(app.Doc().EditCell({1, 1}, CELL_MARK));
    QImage white(32, 32, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QCOMPARE(CellImage(app, 1, 1), white);
}

void CViewTest::scrollRange()
{
    // The scrollable size is 928 x 768: at the end of both bars the client ends there, so
    // column 29 and row 24 are seen only in a client larger than that.
    CAppUnderTest app;
    CQuovixView& view = app.View();
    QCOMPARE(view.horizontalScrollBar()->maximum() + view.viewport()->width(), 928);
    QCOMPARE(view.verticalScrollBar()->maximum() + view.viewport()->height(), 768);
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QCOMPARE(view.BoardPointOf(QPoint(view.viewport()->width() - 1, view.viewport()->height() - 1)),
             QPoint(927, 767));
}

QTEST_MAIN(CViewTest)
#include "ViewTest.moc"
