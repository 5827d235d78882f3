/*
 * Fills a read-only table of two columns from KeyHelp, one row for each entry in its order, and
 * puts a Close button below it.
 */
#include "KeysDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ResourceTables.h"

CKeysDlg::CKeysDlg(QWidget* pParent)
    : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("按键说明"));
    const std::span<const CKeyHelp> lines = KeyHelp();
    QTableWidget* pTable = new QTableWidget(static_cast<int>(lines.size()), 2, this);
    pTable->setHorizontalHeaderLabels({QStringLiteral("按键或鼠标"), QStringLiteral("作用")});
    pTable->verticalHeader()->hide();
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < static_cast<int>(lines.size()); ++row)
    {
        pTable->setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(lines[row].pszKeys)));
        pTable->setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(lines[row].pszAction)));
    }
    // Widths are measured from the cells' texts, so this has to follow the loop; the last column
    // then takes the room left over.
    pTable->resizeColumnsToContents();
    pTable->horizontalHeader()->setStretchLastSection(true);

    QDialogButtonBox* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so its click arrives as rejected; without this connection the
    // button would not end the dialog.
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QVBoxLayout* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pTable);
    pLayout->addWidget(pButtons);
    resize(640, 420);
}
