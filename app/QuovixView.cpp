#include "QuovixView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "BoardShape.h"
#include "Pictures.h"
#include "Platform.h"
#include "QuovixDoc.h"
#include "Resource.h"

namespace
{

// The man's icons by facing, as numbered resources.
constexpr int MAN_ICONS[4] = {IDI_MAN_UP, IDI_MAN_RIGHT, IDI_MAN_DOWN, IDI_MAN_LEFT};
// Both tables are indexed by the document's direction: 0 up, 1 right, 2 down, 3 left, the same
// numbers the arrow keys pass to Move.
constexpr int MAN_ON_GOAL_ICONS[4] = {IDI_MAN_ON_GOAL_UP, IDI_MAN_ON_GOAL_RIGHT,
                                      IDI_MAN_ON_GOAL_DOWN, IDI_MAN_ON_GOAL_LEFT};

} // namespace

CQuovixView::CQuovixView(CQuovixDoc& doc, CPlatform& platform, QWidget* pParent)
    : QAbstractScrollArea(pParent)
    , m_doc(doc)
    , m_platform(platform)
    , m_hIconWall(LoadIconResource(IDI_WALL))
    , m_hIconMan(LoadIconResource(IDI_MAN_RIGHT))
    , m_hIconFloor(LoadIconResource(IDI_FLOOR))
    , m_hIconGoal(LoadIconResource(IDI_GOAL))
    , m_hIconBox(LoadIconResource(IDI_BOX))
    , m_hIconManOnGoal(LoadIconResource(IDI_MAN_ON_GOAL_DOWN))
    , m_hIconBoxOnGoal(LoadIconResource(IDI_BOX_ON_GOAL))
    , m_nTool(TOOL_NONE)
{
    for (int facing = 0; facing < 4; ++facing)
    {
        m_manIcons[facing] = LoadIconResource(MAN_ICONS[facing]);
        m_manOnGoalIcons[facing] = LoadIconResource(MAN_ON_GOAL_ICONS[facing]);
    }
    // White ground where no icon is drawn; the view sets the pointer's shape itself.
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
    // Without tracking, Qt reports moves only while a button is held, and the cell prompt would
    // not follow the pointer.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void CQuovixView::OnInitialUpdate()
{
    UpdateLayout();
    m_platform.SetTitle(m_doc.Title());
}

void CQuovixView::UpdateLayout()
{
    if (m_bClassicView)
        m_geometry = CBoardGeometry::Classic();
    else
    {
        const QRect cells = m_nTool == TOOL_NONE ? CBoardShape(m_doc.Board()).LevelCells()
                                                 : QRect(0, 0, BOARD_COLS, BOARD_ROWS);
        const int nCellPixels = m_nZoomCellPixels ? m_nZoomCellPixels
                                                  : FitCellPixels(cells.size(), viewport()->size());
        m_geometry = CBoardGeometry::Centred(cells, nCellPixels, viewport()->size());
    }
    // The class library's default steps: a page is a tenth of the total, a line a tenth of a
    // page.
    const QSize content = m_geometry.ContentSize();
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - client.width()));
    horizontalScrollBar()->setPageStep(content.width() / 10);
    horizontalScrollBar()->setSingleStep(content.width() / 100);
    verticalScrollBar()->setRange(0, std::max(0, content.height() - client.height()));
    verticalScrollBar()->setPageStep(content.height() / 10);
    verticalScrollBar()->setSingleStep(content.height() / 100);
    // Into or out of editing the cells shown change: the scroll position of the other mode
    // would cut the new picture off at one side, so it starts centred.
    const bool bPlay = m_nTool == TOOL_NONE;
    if (bPlay != m_bLaidOutForPlay && !m_bClassicView)
    {
        horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
        verticalScrollBar()->setValue(verticalScrollBar()->maximum() / 2);
    }
    m_bLaidOutForPlay = bPlay;
    viewport()->update();
}

void CQuovixView::ZoomIn()
{
    // Steps from the size now on screen, not from the stored one, which may be 0 for fit or hidden
    // by the classic view.
    m_nZoomCellPixels = ZoomInCellPixels(m_geometry.CellPixels());
    m_bClassicView = false;
    UpdateLayout();
}

void CQuovixView::ZoomOut()
{
    m_nZoomCellPixels = ZoomOutCellPixels(m_geometry.CellPixels());
    m_bClassicView = false;
    UpdateLayout();
}

void CQuovixView::ZoomToFit()
{
    m_nZoomCellPixels = 0;
    m_bClassicView = false;
    UpdateLayout();
}

// Leaves m_nZoomCellPixels alone, so switching the classic view off brings back the zoom used
// before.
void CQuovixView::SetClassicView(bool bClassic)
{
    m_bClassicView = bClassic;
    UpdateLayout();
}

void CQuovixView::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    UpdateLayout();
}

QPoint CQuovixView::ScrollOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint CQuovixView::BoardPointOf(const QPoint& clientPoint) const
{
    return m_geometry.BoardPointOf(clientPoint + ScrollOffset());
}

QPoint CQuovixView::ClientPointOf(const QPoint& boardPoint) const
{
    return m_geometry.ContentPointOf(boardPoint) - ScrollOffset();
}

CCell CQuovixView::CellUnder(const QPoint& clientPoint) const
{
    const QPoint cell = CellAtBoardPoint(BoardPointOf(clientPoint));
    // Points hold the column in x and the row in y, while CCell takes the row first.
    return {cell.y(), cell.x()};
}

void CQuovixView::InvalidateCell(int row, int column)
{
    // The rectangle is in unscaled board pixels; ContentRectOf applies the zoom and the centring.
    const QRect cell(column * CELL_PIXELS, row * CELL_PIXELS, CELL_PIXELS, CELL_PIXELS);
    viewport()->update(m_geometry.ContentRectOf(cell).translated(-ScrollOffset()));
}

void CQuovixView::StartWalkTimer()
{
    m_pace.Restart();
    m_walkTimer.start(WALK_TIMER_MS, this);
}

void CQuovixView::KillWalkTimer()
{
    m_walkTimer.stop();
    // Cleared here so that every way of stopping the timer also ends the playing state.
    m_bPlaying = false;
}

// Only Play sets m_bPlaying, after starting the timer. A walk started through the platform does
// not set it, so during such a walk keys and clicks still reach the document instead of just
// stopping it.
void CQuovixView::Play()
{
    StartWalkTimer();
    m_bPlaying = true;
}

const QPixmap* CQuovixView::IconOfCell(uint8_t code) const
{
    switch (code)
    {
    case CELL_FLOOR: return &m_hIconFloor;
    case CELL_WALL: return &m_hIconWall;
    case CELL_BOX: return &m_hIconBox;
    case CELL_MAN: return &m_hIconMan;
    case CELL_GOAL: return &m_hIconGoal;
    case CELL_BOX_ON_GOAL: return &m_hIconBoxOnGoal;
    case CELL_MAN_ON_GOAL: return &m_hIconManOnGoal;
    default: return nullptr;
    }
}

void CQuovixView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // In the classic view the white ground set in the constructor stays.
    if (!m_bClassicView)
        painter.fillRect(viewport()->rect(), VIEW_BACKGROUND);
    // Moves the origin so that OnDraw can work in content coordinates without knowing the scroll
    // position.
    painter.translate(-ScrollOffset());
    OnDraw(painter);
}

void CQuovixView::OnDraw(QPainter& painter)
{
    const int facing = m_doc.Direction();
    if (facing >= 0 && facing < 4)
    {
        m_hIconMan = m_manIcons[facing];
        m_hIconManOnGoal = m_manOnGoalIcons[facing];
    }
    // Floor outside the level is background, and so in play is the brick field around it;
    // the classic view shows the whole board as a brick field with the level in it. The
    // codes stay as they are.
    const CBoardShape shape(m_doc.Board());
    const bool bPlay = m_nTool == TOOL_NONE;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_geometry.CellPixels() % CELL_PIXELS != 0);
    const QRect& cells = m_geometry.ShownCells();
    for (int row = cells.top(); row <= cells.bottom(); ++row)
        for (int column = cells.left(); column <= cells.right(); ++column)
        {
            const int cell = row * BOARD_COLS + column;
            uint8_t code = m_doc.Board()[cell];
            const bool bOutsideFloor = code == CELL_FLOOR && shape.IsOutside(cell);
            if (m_bClassicView && bOutsideFloor)
                code = CELL_WALL;
            else if (!m_bClassicView && (bOutsideFloor || (bPlay && shape.IsBeyondLevel(cell))))
                continue;
            if (const QPixmap* pIcon = IconOfCell(code))
                painter.drawPixmap(m_geometry.ContentRectOf(QRect(column * CELL_PIXELS, row * CELL_PIXELS,
                                                                  CELL_PIXELS, CELL_PIXELS)),
                                   *pIcon);
        }
}

void CQuovixView::SelectTool(uint8_t nTool, int nCursorID)
{
    // The tool must be set before UpdateLayout, which chooses between level and whole board by it.
    // The new cursor appears with the next mouse move.
    m_nTool = nTool;
    m_hCursor = LoadCursorResource(nCursorID);
    UpdateLayout();
}

void CQuovixView::OnToolBlank() { SelectTool(CELL_FLOOR, IDC_FLOOR); }
void CQuovixView::OnToolWall() { SelectTool(CELL_WALL, IDC_WALL); }
void CQuovixView::OnToolBox() { SelectTool(CELL_BOX, IDC_BOX); }
void CQuovixView::OnToolBoxOnGoal() { SelectTool(CELL_BOX_ON_GOAL, IDC_BOX_ON_GOAL); }
void CQuovixView::OnToolMan() { SelectTool(CELL_MAN, IDC_MAN); }
void CQuovixView::OnToolManOnGoal() { SelectTool(CELL_MAN_ON_GOAL, IDC_MAN_ON_GOAL); }
void CQuovixView::OnToolGoal() { SelectTool(CELL_GOAL, IDC_GOAL); }

void CQuovixView::mouseMoveEvent(QMouseEvent* pEvent)
{
    OnMouseMove(pEvent->position().toPoint());
    // Asks for buttons(), the buttons held down, because button() is always NoButton in a move
    // event.
    if (m_nTool != TOOL_NONE && (pEvent->buttons() & Qt::LeftButton))
    {
        OnDragPaint(pEvent->position().toPoint());
        emit StateChanged();
    }
}

void CQuovixView::OnDragPaint(const QPoint& point)
{
    // Points a quarter cell apart along the way, so that a quick stroke misses no cell.
    const QPoint from = m_lastPainted;
    const QPoint to = BoardPointOf(point);
    const QPoint way = to - from;
    const int nPoints = std::max(std::abs(way.x()), std::abs(way.y())) / (CELL_PIXELS / 4) + 1;
    for (int i = 1; i <= nPoints; ++i)
    {
        const QPoint at = from + way * i / nPoints;
        if (CellAtBoardPoint(at) != CellAtBoardPoint(m_lastPainted))
            PaintCellAt(at);
    }
}

void CQuovixView::OnMouseMove(const QPoint& point)
{
    if (m_nTool == TOOL_NONE)
        return;
    viewport()->setCursor(m_hCursor);
    const CCell cell = CellUnder(point);
    // Around a centred board the pointer may be far from any cell.
    if (!m_bClassicView && !cell.IsOnBoard())
        return;
    emit CellPrompt(QStringLiteral("光标处在第%1行第%2列。").arg(cell.m_row).arg(cell.m_col));
}

void CQuovixView::mousePressEvent(QMouseEvent* pEvent)
{
    // While a solution plays, a press of any button only stops it and does nothing else to the
    // board.
    if (m_bPlaying)
    {
        KillWalkTimer();
        emit StateChanged();
        return;
    }
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDown(pEvent->position().toPoint());
    else if (pEvent->button() == Qt::RightButton)
        OnRButtonDown();
    emit StateChanged();
}

void CQuovixView::OnLButtonDown(const QPoint& point)
{
    // Clicks beyond the board, which a large window shows, do nothing.
    if (m_nTool == TOOL_NONE)
        m_doc.ClickCell(CellUnder(point));
    else
        PaintCellAt(BoardPointOf(point));
}

void CQuovixView::PaintCellAt(const QPoint& board)
{
    m_lastPainted = board;
    const QPoint cell = CellAtBoardPoint(board);
    m_doc.EditCell({cell.y(), cell.x()}, static_cast<uint8_t>(m_nTool));
}

void CQuovixView::OnRButtonDown()
{
    if (m_nTool == TOOL_NONE)
        return;
    // The arrow has to be set here, because OnMouseMove returns before touching the cursor once no
    // tool is chosen.
    m_hCursor = QCursor(Qt::ArrowCursor);
    viewport()->setCursor(m_hCursor);
    m_nTool = TOOL_NONE;
    // An empty prompt takes the place of the last cell position.
    emit CellPrompt(QString());
    UpdateLayout();
}

void CQuovixView::keyPressEvent(QKeyEvent* pEvent)
{
    if (m_bPlaying)
    {
        KillWalkTimer();
        emit StateChanged();
        return;
    }
    // The base class is not called, as it would scroll the view with the same arrow keys.
    OnKeyDown(pEvent->key());
    emit StateChanged();
}

void CQuovixView::OnKeyDown(int nKey)
{
    switch (nKey)
    {
    case Qt::Key_Backspace: m_doc.StepBack(); break;
    case Qt::Key_Space: m_doc.StepForward(); break;
    case Qt::Key_Up: m_doc.Move(0); break;
    case Qt::Key_Right: m_doc.Move(1); break;
    case Qt::Key_Down: m_doc.Move(2); break;
    case Qt::Key_Left: m_doc.Move(3); break;
    default: break;
    }
}

void CQuovixView::timerEvent(QTimerEvent* pEvent)
{
    // Timers other than the walk's belong to the base class.
    if (pEvent->timerId() != m_walkTimer.timerId())
    {
        QAbstractScrollArea::timerEvent(pEvent);
        return;
    }
    OnTimer();
    emit StateChanged();
}

void CQuovixView::OnTimer()
{
    // The first tick that finds no step ends the walk, whatever the pace.
    if (!m_doc.Steps().CanRedo())
    {
        KillWalkTimer();
        return;
    }
    if (!m_pace.Tick())
        return;
    if (m_pace.Speed() == EReplaySpeed::Instant)
    {
        while (m_doc.StepForward()) {}
        KillWalkTimer();
        return;
    }
    // A step the board refuses (a wall drawn into the walk's path) ends the walk there too,
    // rather than ticking on it forever.
    if (!m_doc.StepForward())
    {
        KillWalkTimer();
        return;
    }
    const std::optional<CLineStep> next = m_doc.Steps().Next();
    m_pace.StepMade(m_doc.Steps().Last()->IsPush(), next && next->IsPush());
}
