#pragma once
// A solve on a worker thread behind a progress dialog: the dialog shows the nodes
// expanded and stored and the time spent, and its Cancel button (or Esc, or the close box)
// asks the search to stop. The dialog closes only when the search has returned, so the
// document is touched again only after the worker has let go of it.

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>

#include "Solve.h"
#include "optimizer/Optimizer.h"

class QLabel;
class QPushButton;

class CSolveProgressDlg : public QDialog
{
    Q_OBJECT

public:
    using CSearch = std::function<CSolveOutcome(const CSearchLimits&)>;

    explicit CSolveProgressDlg(QWidget* pParent = nullptr);

    // Runs the search on a worker thread with a limit on the bytes of stored nodes (0: none)
    // and returns its outcome. A search that ends within a blink shows no dialog at all.
    CSolveOutcome Run(const CSearch& search, uint64_t nMaxBytes);
    // Where an optimizer run puts its best counts so far, which the dialog shows from now on.
    COptimizeProgress& ShowBest();

public slots:
    void OnCancel();

protected:
    void reject() override;

private:
    void ShowProgress();

    std::atomic<bool> m_bCancel{false};
    CSearchProgress m_progress;
    COptimizeProgress m_best;
    QElapsedTimer m_elapsed;
    QTimer m_refresh;
    QLabel* m_pExpanded;
    QLabel* m_pStored;
    QLabel* m_pTime;
    QLabel* m_pBest;
    QPushButton* m_pCancel;
};
