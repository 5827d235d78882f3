#pragma once
// The About box: the frame icon and four lines about the program, laid out in dialog units
// of its own font. It has no buttons; Esc, Enter and the close box end it.

#include <QDialog>

class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* pParent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
};
