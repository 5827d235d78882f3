#include "QuovixView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "Pictures.h"
#include "Platform.h"
#include "QuovixDoc.h"
#include "Resource.h"

namespace
{

// The man's icons by facing, as numbered resources.
constexpr int MAN_ICONS[4] = {IDI_MAN_UP, IDI_MAN_RIGHT, IDI_MAN_DOWN, IDI_MAN_LEFT};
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
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void CQuovixView::OnInitialUpdate()
{
    UpdateScrollBars();
    m_platform.SetTitle(m_doc.Title());
}

void CQuovixView::UpdateScrollBars()
{
    // The class library's default steps: a page is a tenth of the total, a line a tenth of a
    // page.
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, VIEW_SCROLL_WIDTH - client.width()));
    horizontalScrollBar()->setPageStep(VIEW_SCROLL_WIDTH / 10);
    horizontalScrollBar()->setSingleStep(VIEW_SCROLL_WIDTH / 100);
    verticalScrollBar()->setRange(0, std::max(0, VIEW_SCROLL_HEIGHT - client.height()));
    verticalScrollBar()->setPageStep(VIEW_SCROLL_HEIGHT / 10);
    verticalScrollBar()->setSingleStep(VIEW_SCROLL_HEIGHT / 100);
}

void CQuovixView::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    UpdateScrollBars();
}

QPoint CQuovixView::BoardPointOf(const QPoint& clientPoint) const
{
    return clientPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

CCell CQuovixView::CellUnder(const QPoint& clientPoint) const
{
    const QPoint board = BoardPointOf(clientPoint);
    return {board.y() / CELL_PIXELS, board.x() / CELL_PIXELS};
}

CCell CQuovixView::NearestCornerCell(const QPoint& clientPoint) const
{
    const QPoint board = BoardPointOf(clientPoint);
    return {(board.y() + CELL_PIXELS / 2) / CELL_PIXELS, (board.x() + CELL_PIXELS / 2) / CELL_PIXELS};
}

void CQuovixView::InvalidateCell(int row, int column)
{
    viewport()->update(QRect(column * CELL_PIXELS - horizontalScrollBar()->value(),
                             row * CELL_PIXELS - verticalScrollBar()->value(), CELL_PIXELS, CELL_PIXELS));
}

void CQuovixView::StartWalkTimer()
{
    m_walkTimer.start(WALK_TIMER_MS, this);
}

void CQuovixView::KillWalkTimer()
{
    m_walkTimer.stop();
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
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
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
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLS; ++column)
            if (const QPixmap* pIcon = IconOfCell(m_doc.CellAt({row, column})))
                painter.drawPixmap(column * CELL_PIXELS, row * CELL_PIXELS, *pIcon);
}

void CQuovixView::SelectTool(uint8_t nTool, int nCursorID)
{
    m_nTool = nTool;
    m_hCursor = LoadCursorResource(nCursorID);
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
}

void CQuovixView::OnMouseMove(const QPoint& point)
{
    if (m_nTool == TOOL_NONE)
        return;
    viewport()->setCursor(m_hCursor);
    const CCell cell = NearestCornerCell(point);
    emit CellPrompt(QStringLiteral("光标处在第%1行第%2列。").arg(cell.m_row).arg(cell.m_col));
}

void CQuovixView::mousePressEvent(QMouseEvent* pEvent)
{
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
        m_doc.EditCell(NearestCornerCell(point), static_cast<uint8_t>(m_nTool));
}

void CQuovixView::OnRButtonDown()
{
    if (m_nTool == TOOL_NONE)
        return;
    m_hCursor = QCursor(Qt::ArrowCursor);
    viewport()->setCursor(m_hCursor);
    m_nTool = TOOL_NONE;
    emit CellPrompt(QString());
}

void CQuovixView::keyPressEvent(QKeyEvent* pEvent)
{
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
    // A step the board refuses (a wall drawn into the walk's path) ends the walk there too,
    // rather than ticking on it forever.
    if (!m_doc.StepForward())
        KillWalkTimer();
}
