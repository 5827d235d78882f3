#include "BoardGeometry.h"

#include <algorithm>

#include "Cells.h"

namespace
{

int FloorDiv(int a, int b)
{
    // C++ division cuts towards zero: -1 / 32 is 0 with a remainder, and the correction makes it
    // -1.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

int CeilDiv(int a, int b)
{
    return -FloorDiv(-a, b);
}

} // namespace

CBoardGeometry::CBoardGeometry(const QRect& cells, int nCellPixels, const QPoint& origin,
                               const QSize& contentSize)
    : m_cells(cells)
    , m_nCellPixels(nCellPixels)
    , m_origin(origin)
    , m_contentSize(contentSize)
{
}

CBoardGeometry CBoardGeometry::Classic()
{
    return CBoardGeometry(QRect(0, 0, BOARD_COLS, BOARD_ROWS), CELL_PIXELS, QPoint(0, 0),
                          QSize(VIEW_SCROLL_WIDTH, VIEW_SCROLL_HEIGHT));
}

CBoardGeometry CBoardGeometry::Centred(const QRect& cells, int nCellPixels, const QSize& viewport)
{
    const QSize drawn = cells.size() * nCellPixels;
    const QSize content = drawn.expandedTo(viewport);
    const QPoint corner((content.width() - drawn.width()) / 2, (content.height() - drawn.height()) / 2);
    // The shown cells need not start at (0, 0): with a corner at 10 and cells from column 5 at 32
    // pixels, the origin lies at 10 - 160 = -150.
    return CBoardGeometry(cells, nCellPixels, corner - cells.topLeft() * nCellPixels, content);
}

QPoint CBoardGeometry::BoardPointOf(const QPoint& contentPoint) const
{
    // The pixel's centre, (d + 1/2) screen pixels from the origin, in board pixels.
    const auto toBoard = [this](int d) { return FloorDiv((2 * d + 1) * CELL_PIXELS, 2 * m_nCellPixels); };
    return QPoint(toBoard(contentPoint.x() - m_origin.x()), toBoard(contentPoint.y() - m_origin.y()));
}

QPoint CBoardGeometry::ContentPointOf(const QPoint& boardPoint) const
{
    // The first pixel whose centre reaches the board pixel.
    const auto toContent = [this](int b) { return CeilDiv(2 * b * m_nCellPixels - CELL_PIXELS, 2 * CELL_PIXELS); };
    // At 64 pixels a cell, board pixel 2 gives 224 / 64, rounded up to 4; BoardPointOf turns 4
    // back into 2.
    return m_origin + QPoint(toContent(boardPoint.x()), toContent(boardPoint.y()));
}

QRect CBoardGeometry::ContentRectOf(const QRect& boardRect) const
{
    const auto from = [this](int b) { return FloorDiv(b * m_nCellPixels, CELL_PIXELS); };
    const auto to = [this](int b) { return CeilDiv(b * m_nCellPixels, CELL_PIXELS); };
    const QPoint topLeft(from(boardRect.left()), from(boardRect.top()));
    const QPoint end(to(boardRect.left() + boardRect.width()), to(boardRect.top() + boardRect.height()));
    // The end is exclusive, while a QRect made of two points includes both, hence the pixel taken
    // off.
    return QRect(m_origin + topLeft, m_origin + end - QPoint(1, 1));
}

int FitCellPixels(const QSize& cells, const QSize& viewport)
{
    const int nLargest = std::min(viewport.width() / std::max(1, cells.width()),
                                  viewport.height() / std::max(1, cells.height()));
    if (nLargest < CELL_PIXELS)
        return std::max(MIN_CELL_PIXELS, nLargest);
    const int nSteps = (std::min(nLargest, MAX_FIT_CELL_PIXELS) - CELL_PIXELS) / CELL_PIXELS_STEP_ABOVE;
    return CELL_PIXELS + nSteps * CELL_PIXELS_STEP_ABOVE;
}

int ZoomInCellPixels(int nCellPixels)
{
    const int nStep = nCellPixels < CELL_PIXELS ? CELL_PIXELS_STEP_BELOW : CELL_PIXELS_STEP_ABOVE;
    return std::min(MAX_CELL_PIXELS, (nCellPixels / nStep + 1) * nStep);
}

int ZoomOutCellPixels(int nCellPixels)
{
    // At exactly 32 the small step applies, giving 24; 40 goes to 32 by the large one.
    const int nStep = nCellPixels <= CELL_PIXELS ? CELL_PIXELS_STEP_BELOW : CELL_PIXELS_STEP_ABOVE;
    return std::max(MIN_CELL_PIXELS, CeilDiv(nCellPixels, nStep) * nStep - nStep);
}

QPoint CellAtBoardPoint(const QPoint& boardPoint)
{
    return QPoint(FloorDiv(boardPoint.x(), CELL_PIXELS), FloorDiv(boardPoint.y(), CELL_PIXELS));
}
