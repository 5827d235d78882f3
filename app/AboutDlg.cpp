#include "AboutDlg.h"

#include <QKeyEvent>
#include <QLabel>

#include "Pictures.h"

namespace
{

// Dialog units scale with the dialog's font: a horizontal unit is a quarter of the average
// width of the Latin letters, a vertical unit an eighth of the font's height.
class CDialogUnits
{
public:
    explicit CDialogUnits(const QFont& font)
    {
        const QFontMetrics metrics(font);
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        m_nBaseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
        m_nBaseY = metrics.height();
    }

    QRect Rect(int x, int y, int cx, int cy) const
    {
        return QRect(x * m_nBaseX / 4, y * m_nBaseY / 8, cx * m_nBaseX / 4, cy * m_nBaseY / 8);
    }

private:
    int m_nBaseX;
    int m_nBaseY;
};

struct CAboutLine
{
    int x, y, cx, cy;
    const char* pszText;
};

const CAboutLine ABOUT_LINES[] = {
    {23, 20, 51, 10, "Quovix 开发组"},
    {23, 34, 101, 8, "quovix@example.org"},
    {23, 48, 81, 8, "quovix.example.org"},
    {23, 64, 105, 10, "版本:Bata 3.0  2002.2.6"},
};

} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent)
    : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("关于 Quovix"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    const CDialogUnits units(font());
    setFixedSize(units.Rect(0, 0, 186, 91).size());

    QLabel* pIcon = new QLabel(this);
    pIcon->setPixmap(LoadFrameIcon().pixmap(32, 32));
    pIcon->setGeometry(units.Rect(122, 16, 20, 20));
    pIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (const CAboutLine& line : ABOUT_LINES)
    {
        QLabel* pLabel = new QLabel(QString::fromUtf8(line.pszText), this);
        pLabel->setGeometry(units.Rect(line.x, line.y, line.cx, line.cy));
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

void CAboutDlg::keyPressEvent(QKeyEvent* pEvent)
{
    // Without buttons Enter would do nothing in a Qt dialog; here it ends the box like Esc.
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter)
        accept();
    else
        QDialog::keyPressEvent(pEvent);
}
