#pragma once
// The board view: paints the document's board as icons in a scrolling window and takes the
// mouse and the keys: seven editing tools, play by arrow keys and clicks, stepping with
// Backspace and Space, and the walk timer that plays out a clicked walk. In play the level is
// centred and scaled to fit (or zoomed); editing shows the whole board; the classic view
// shows the whole board at 32 x 32 pixels a cell, scrolled over 928 x 768.

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QColor>
#include <QCursor>
#include <QPixmap>

#include <cstdint>

#include "BoardGeometry.h"
#include "Cell.h"
#include "StepPace.h"

class CQuovixDoc;
class CPlatform;

// Around the level, where the classic view shows white: dark enough that the white floor
// reads as floor.
inline const QColor VIEW_BACKGROUND(0x2f, 0x34, 0x37);

// The tool value of play mode; in edit mode the tool is the cell code it places.
constexpr int TOOL_NONE = 255;

constexpr int WALK_TIMER_ID = 1;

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

    // The zoom: fit the level (or, in edit mode, the board) to the window, or one step larger
    // or smaller than it is drawn now; the classic view instead of all three.
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();
    void SetClassicView(bool bClassic);
    bool IsClassicView() const { return m_bClassicView; }
    const CBoardGeometry& Geometry() const { return m_geometry; }
    // Places the board anew: after a new board, a change of mode or zoom, or a resize.
    void UpdateLayout();

    // Repaints one board cell at the next paint.
    void InvalidateCell(int row, int column);
    // The walk timer plays the steps after the cursor at the pace the player chose: a walk
    // that a click queued, or the whole line after "播放"; it stops at the line's end.
    void StartWalkTimer();
    void KillWalkTimer();
    bool IsWalkTimerRunning() const { return m_walkTimer.isActive(); }
    // "播放": any key or click then pauses it.
    void Play();
    bool IsPlaying() const { return m_bPlaying; }
    CStepPace& Pace() { return m_pace; }

    int GetTool() const { return m_nTool; }
    const QCursor& GetToolCursor() const { return m_hCursor; }

    // Board pixels of a point of the viewport, and a point of the viewport on a board pixel.
    QPoint BoardPointOf(const QPoint& clientPoint) const;
    QPoint ClientPointOf(const QPoint& boardPoint) const;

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
    // Edit mode, left button held: paints every cell on the way from the last point painted.
    void OnDragPaint(const QPoint& point);
    // Paints the tool into the cell under a board point, if it is on the board.
    void PaintCellAt(const QPoint& board);
    void OnKeyDown(int nKey);
    void OnTimer();

    void SelectTool(uint8_t nTool, int nCursorID);
    // The cell under a point of the viewport: the one a click plays or paints.
    CCell CellUnder(const QPoint& clientPoint) const;
    const QPixmap* IconOfCell(uint8_t code) const;
    QPoint ScrollOffset() const;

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
    bool m_bClassicView = false;
    int m_nZoomCellPixels = 0;   // 0: fit to the window
    bool m_bLaidOutForPlay = true;   // the mode the scroll range was last set for
    CBoardGeometry m_geometry = CBoardGeometry::Classic();
    QPoint m_lastPainted;   // board point of the last cell painted while the button is held

    // The man's two icons for each facing (0 up, 1 right, 2 down, 3 left).
    QPixmap m_manIcons[4];
    QPixmap m_manOnGoalIcons[4];
    QBasicTimer m_walkTimer;
    CStepPace m_pace;
    bool m_bPlaying = false;
};
