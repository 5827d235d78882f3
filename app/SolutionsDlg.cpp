#include "SolutionsDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QListWidget>
#include <QVBoxLayout>

namespace
{

QString ModeText(const std::string& mode)
{
    if (mode == "any")
        return QStringLiteral("任意一个解");
    if (mode == "pushes")
        return QStringLiteral("最少推动次数");
    if (mode == "moves")
        return QStringLiteral("最少移动次数");
    if (mode == "strong")
        return QStringLiteral("强力求解");
    return QString::fromStdString(mode);
}

QString FinderText(const CStoredSolution& solution)
{
    switch (solution.m_source)
    {
    case ESolutionSource::Player: return QStringLiteral("玩家");
    case ESolutionSource::Solver: return QStringLiteral("解答程序（%1）").arg(ModeText(solution.m_strLabel));
    case ESolutionSource::File:
        return solution.m_strLabel.empty() ? QStringLiteral("关卡文件")
                                           : QStringLiteral("关卡文件（%1）").arg(QString::fromStdString(solution.m_strLabel));
    }
    return {};
}

} // namespace

QString SolutionLine(const CStoredSolution& solution)
{
    return QStringLiteral("移动 %1,推动 %2  %3  %4")
        .arg(solution.m_nMoves)
        .arg(solution.m_nPushes)
        .arg(FinderText(solution), QString::fromStdString(solution.m_strDate));
}

CSolutionsDlg::CSolutionsDlg(const CLevelRecord& record, QWidget* pParent)
    : QDialog(pParent)
    , m_pList(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("本关的解答"));
    if (record.m_bestByMoves)
        m_solutions.push_back(*record.m_bestByMoves);
    if (record.m_bestByPushes && record.m_bestByPushes->m_strLurd != record.m_bestByMoves->m_strLurd)
        m_solutions.push_back(*record.m_bestByPushes);
    m_solutions.insert(m_solutions.end(), record.m_others.begin(), record.m_others.end());
    for (const CStoredSolution& solution : m_solutions)
        m_pList->addItem(SolutionLine(solution));
    m_pList->setCurrentRow(0);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("播放"));
    pButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pList);
    pLayout->addWidget(pButtons);
    // Wide enough for a line with its date.
    resize(m_pList->fontMetrics().horizontalAdvance(SolutionLine({"", 9999, 999, ESolutionSource::Solver, "pushes",
                                                                  "2000-01-01 00:00:00"})) + 80,
           240);
}

const CStoredSolution* CSolutionsDlg::Chosen() const
{
    const int nRow = m_pList->currentRow();
    return nRow >= 0 && nRow < static_cast<int>(m_solutions.size()) ? &m_solutions[nRow] : nullptr;
}
