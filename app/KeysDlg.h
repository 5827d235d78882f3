#pragma once
// Help's list of every key and mouse action, one line each.

#include <QDialog>

class CKeysDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CKeysDlg(QWidget* pParent = nullptr);
};
