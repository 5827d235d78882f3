#pragma once
// The board view: paints the document's board as 32 x 32 icons in a scrolling window and
// takes the mouse and the keys: seven editing tools, play by arrow keys and clicks, stepping
// with Backspace and Space, and the walk timer that plays out a clicked walk.

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QCursor>
#include <QPixmap>

#include <cstdint>

#include "Cell.h"

class CQuovixDoc;
class CPlatform;

// The tool value of play mode; in edit mode the tool is the cell code it places.
constexpr int TOOL_NONE = 255;

constexpr int CELL_PIXELS = 32;
// The scrollable size: 29 columns by 24 rows of cells, one fewer each way than the board.
constexpr int VIEW_SCROLL_WIDTH = 928;
constexpr int VIEW_SCROLL_HEIGHT = 768;
constexpr int WALK_TIMER_ID = 1;
constexpr int WALK_TIMER_MS = 20;

class CQuovixView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    CQuovixView(CQuovixDoc& doc, CPlatform& platform, QWidget* pParent = nullptr);

    // Once after creation: fixes the scroll range and writes the title into the caption.
    void OnInitialUpdate();

    void OnToolBlank();
    void OnToolWall();
    void OnToolBox();
    void OnToolBoxOnGoal();
    void OnToolMan();
    void OnToolManOnGoal();
    void OnToolGoal();

    // Repaints one board cell at the next paint.
    void InvalidateCell(int row, int column);
    void StartWalkTimer();
    void KillWalkTimer();
    bool IsWalkTimerRunning() const { return m_walkTimer.isActive(); }

    int GetTool() const { return m_nTool; }
    const QCursor& GetToolCursor() const { return m_hCursor; }

    // Board pixels of a point of the viewport.
    QPoint BoardPointOf(const QPoint& clientPoint) const;

signals:
    // After every key, click and timer tick that the view handled: the enable rules of the
    // commands may have changed.
    void StateChanged();
    // The cell under the pointer in edit mode, for the status bar's passing messages; empty
    // when edit mode ends.
    void CellPrompt(const QString& text);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void OnDraw(QPainter& painter);
    void OnLButtonDown(const QPoint& point);
    void OnRButtonDown();
    void OnMouseMove(const QPoint& point);
    void OnKeyDown(int nKey);
    void OnTimer();

    void SelectTool(uint8_t nTool, int nCursorID);
    // The cell under a point of the viewport, and the cell whose corner is nearest to it (the
    // edit tools aim at that one).
    CCell CellUnder(const QPoint& clientPoint) const;
    CCell NearestCornerCell(const QPoint& clientPoint) const;
    const QPixmap* IconOfCell(uint8_t code) const;
    void UpdateScrollBars();

    CQuovixDoc& m_doc;
    CPlatform& m_platform;

    QPixmap m_hIconWall;
    QPixmap m_hIconMan;
    QPixmap m_hIconFloor;
    QPixmap m_hIconGoal;
    QPixmap m_hIconBox;
    QPixmap m_hIconManOnGoal;
    QPixmap m_hIconBoxOnGoal;
    QCursor m_hCursor;
    int m_nTool;

    // The man's two icons for each facing (0 up, 1 right, 2 down, 3 left).
    QPixmap m_manIcons[4];
    QPixmap m_manOnGoalIcons[4];
    QBasicTimer m_walkTimer;
};
