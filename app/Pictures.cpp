/*
 * Turns resource numbers into Qt pictures from XPM data compiled into the program, so no picture
 * file is read at run time. Two switch tables map a number to its array, or to null for a number
 * they do not list, and the loaders turn that null into an empty pixmap or the plain arrow.
 * Pixmaps need a running QGuiApplication, so these functions cannot fill static objects.
 */
#include "Pictures.h"

#include "Resource.h"

// The XPM files are C arrays of strings; each defines one array named after its file.
#include "cursor140.xpm"
#include "cursor141.xpm"
#include "cursor142.xpm"
#include "cursor143.xpm"
#include "cursor144.xpm"
#include "cursor145.xpm"
#include "cursor146.xpm"
#include "icon128.xpm"
#include "icon128_16.xpm"
#include "icon130.xpm"
#include "icon131.xpm"
#include "icon132.xpm"
#include "icon133.xpm"
#include "icon134.xpm"
#include "icon135.xpm"
#include "icon136.xpm"
#include "icon147.xpm"
#include "icon148.xpm"
#include "icon149.xpm"
#include "icon150.xpm"
#include "icon151.xpm"
#include "icon152.xpm"
#include "toolbar128.xpm"

namespace
{

const char* const* IconXpm(int nID)
{
    switch (nID)
    {
    case IDI_WALL: return icon130;
    case IDI_MAN_RIGHT: return icon131;
    case IDI_FLOOR: return icon132;
    case IDI_GOAL: return icon133;
    case IDI_BOX: return icon134;
    case IDI_BOX_ON_GOAL: return icon135;
    case IDI_MAN_ON_GOAL_DOWN: return icon136;
    case IDI_MAN_UP: return icon147;
    case IDI_MAN_DOWN: return icon148;
    case IDI_MAN_LEFT: return icon149;
    case IDI_MAN_ON_GOAL_LEFT: return icon150;
    case IDI_MAN_ON_GOAL_UP: return icon151;
    case IDI_MAN_ON_GOAL_RIGHT: return icon152;
    default: return nullptr;
    }
}

const char* const* CursorXpm(int nID)
{
    switch (nID)
    {
    case IDC_FLOOR: return cursor140;
    case IDC_WALL: return cursor141;
    case IDC_BOX: return cursor142;
    case IDC_BOX_ON_GOAL: return cursor143;
    case IDC_MAN: return cursor144;
    case IDC_MAN_ON_GOAL: return cursor145;
    case IDC_GOAL: return cursor146;
    default: return nullptr;
    }
}

} // namespace

QPixmap LoadIconResource(int nID)
{
    const char* const* xpm = IconXpm(nID);
    // The null check comes first because the XPM constructor would read through the pointer.
    return xpm ? QPixmap(xpm) : QPixmap();
}

QIcon LoadFrameIcon()
{
    QIcon icon;
    // Both sizes go into one QIcon, and Qt picks the one that suits the size asked for.
    icon.addPixmap(QPixmap(icon128));
    icon.addPixmap(QPixmap(icon128_16));
    return icon;
}

QCursor LoadCursorResource(int nID)
{
    const char* const* xpm = CursorXpm(nID);
    // Without the two zeros QCursor would take the centre of the pixmap as its hot spot.
    return xpm ? QCursor(QPixmap(xpm), 0, 0) : QCursor(Qt::ArrowCursor);
}

QPixmap LoadToolbarStrip()
{
    return QPixmap(toolbar128);
}
