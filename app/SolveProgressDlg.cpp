#include "SolveProgressDlg.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

namespace
{

// A search that returns this quickly shows no dialog, so an easy level does not flicker.
constexpr auto QUIET_WAIT = std::chrono::milliseconds(300);
constexpr int REFRESH_MS = 100;

} // namespace

CSolveProgressDlg::CSolveProgressDlg(QWidget* pParent)
    : QDialog(pParent)
    , m_pExpanded(new QLabel(this))
    , m_pStored(new QLabel(this))
    , m_pTime(new QLabel(this))
    , m_pBest(new QLabel(this))
    , m_pCancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("正在解答"));
    setMinimumWidth(260);
    QVBoxLayout* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pExpanded);
    pLayout->addWidget(m_pStored);
    pLayout->addWidget(m_pTime);
    pLayout->addWidget(m_pBest);
    m_pBest->hide();
    pLayout->addWidget(m_pCancel, 0, Qt::AlignRight);
    connect(m_pCancel, &QPushButton::clicked, this, &CSolveProgressDlg::OnCancel);
    connect(&m_refresh, &QTimer::timeout, this, &CSolveProgressDlg::ShowProgress);
    ShowProgress();
}

CSolveOutcome CSolveProgressDlg::Run(const CSearch& search, uint64_t nMaxBytes)
{
    // The strong search runs its searches on every core; the exact modes search on one.
    const CSearchLimits limits{0, nMaxBytes, &m_bCancel, &m_progress,
                               std::max(1u, std::thread::hardware_concurrency())};
    m_elapsed.start();
    std::future<CSolveOutcome> result = std::async(std::launch::async, [this, &search, limits] {
        CSolveOutcome outcome = search(limits);
        QMetaObject::invokeMethod(this, [this] { done(Accepted); }, Qt::QueuedConnection);
        return outcome;
    });
    if (result.wait_for(QUIET_WAIT) != std::future_status::ready)
    {
        // Shown without modality, which would swallow the main window's close box too; the
        // window keeps its other input away itself while the search runs.
        QEventLoop loop;
        connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        m_refresh.start(REFRESH_MS);
        show();
        loop.exec();
        m_refresh.stop();
    }
    return result.get();
}

COptimizeProgress& CSolveProgressDlg::ShowBest()
{
    m_pBest->show();
    return m_best;
}

void CSolveProgressDlg::OnCancel()
{
    m_bCancel = true;
    m_pCancel->setEnabled(false);
    m_pCancel->setText(QStringLiteral("正在停止…"));
}

void CSolveProgressDlg::reject()
{
    // Esc and the close box cancel; the dialog ends when the worker has returned.
    OnCancel();
}

void CSolveProgressDlg::ShowProgress()
{
    m_pExpanded->setText(QStringLiteral("已展开节点：%1").arg(m_progress.m_nExpanded.load()));
    m_pStored->setText(QStringLiteral("已存储节点：%1").arg(m_progress.m_nStored.load()));
    m_pBest->setText(QStringLiteral("目前最好：推动%1次，移动%2次").arg(m_best.m_nPushes.load()).arg(m_best.m_nMoves.load()));
    m_pTime->setText(QStringLiteral("用时：%1 秒").arg(m_elapsed.isValid() ? m_elapsed.elapsed() / 1000.0 : 0.0, 0, 'f', 1));
}
