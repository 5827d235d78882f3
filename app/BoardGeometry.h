#pragma once
// Where the board's cells lie in the view: which cells are shown, how large each is drawn,
// and where they sit in the view's scrollable content. Board pixels count 32 to a cell
// whatever the drawn size, so that the rules of play and editing keep their own arithmetic;
// only this mapping knows the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

// A cell in board pixels, and the size its icon is drawn at in the classic view.
constexpr int CELL_PIXELS = 32;
// The classic view scrolls over 29 columns by 24 rows of cells, one fewer each way than the
// board.
constexpr int VIEW_SCROLL_WIDTH = 928;
constexpr int VIEW_SCROLL_HEIGHT = 768;

// Drawn cell sizes. From the icons' own size up, the zoom goes in whole factors (1x, 2x, 3x,
// ...) drawn pixel for pixel, so the pixel art stays sharp; below it a level that does not
// fit is drawn at any whole size that fits, smoothly scaled. Fitting a small level to a large
// window stops at 3x: past it the icons look coarse, however sharp.
constexpr int MIN_CELL_PIXELS = 8;
constexpr int MAX_CELL_PIXELS = 8 * CELL_PIXELS;
constexpr int MAX_FIT_CELL_PIXELS = 3 * CELL_PIXELS;
constexpr int CELL_PIXELS_STEP_ABOVE = CELL_PIXELS;
constexpr int CELL_PIXELS_STEP_BELOW = CELL_PIXELS / 4;

class CBoardGeometry
{
public:
    // The classic view: the whole board at its own size from the content's top-left corner,
    // scrollable over 928 x 768.
    static CBoardGeometry Classic();
    // The cells given (columns along x, rows along y), each drawn nCellPixels wide, centred
    // in the viewport; along a side where they do not fit, the content is as large as they
    // are and scrolls.
    static CBoardGeometry Centred(const QRect& cells, int nCellPixels, const QSize& viewport);

    const QRect& ShownCells() const { return m_cells; }
    int CellPixels() const { return m_nCellPixels; }
    // The scrollable size.
    QSize ContentSize() const { return m_contentSize; }

    // The board pixel whose area holds the centre of a content pixel; negative or beyond the
    // board when the point is outside it.
    QPoint BoardPointOf(const QPoint& contentPoint) const;
    // A content pixel whose board pixel is the one given. Exact when a cell is drawn at least
    // 32 pixels wide; smaller cells hold fewer screen pixels than board pixels.
    QPoint ContentPointOf(const QPoint& boardPoint) const;
    // The content pixels that a rectangle of board pixels covers.
    QRect ContentRectOf(const QRect& boardRect) const;

private:
    CBoardGeometry(const QRect& cells, int nCellPixels, const QPoint& origin, const QSize& contentSize);

    QRect m_cells;
    int m_nCellPixels;
    QPoint m_origin;   // the content point of board pixel (0, 0)
    QSize m_contentSize;
};

// The cell size that shows cells x rows whole in the viewport: the largest zoom step from
// 32 up to MAX_FIT_CELL_PIXELS that fits, or, when even 32 does not, the largest whole size
// that does (at least MIN_CELL_PIXELS).
int FitCellPixels(const QSize& cells, const QSize& viewport);
// The next zoom step above or below a cell size, within MIN_CELL_PIXELS to MAX_CELL_PIXELS.
int ZoomInCellPixels(int nCellPixels);
int ZoomOutCellPixels(int nCellPixels);

// Cell (column, row) under a board pixel. Rounded down, so points left of or above the board
// give negative cells.
QPoint CellAtBoardPoint(const QPoint& boardPoint);
