#pragma once
// The program's pictures by resource number, drawn from the XPM files in resources/.

#include <QCursor>
#include <QIcon>
#include <QPixmap>

// A 32 x 32 cell icon (130 to 136, 147 to 152).
QPixmap LoadIconResource(int nID);
// The frame icon 128 with its 32 x 32 and 16 x 16 images.
QIcon LoadFrameIcon();
// A tool cursor (140 to 146), hot spot at its top-left pixel.
QCursor LoadCursorResource(int nID);
// The toolbar strip: 16 pictures of 16 x 15 side by side.
QPixmap LoadToolbarStrip();
