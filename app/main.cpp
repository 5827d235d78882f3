#include <QApplication>

#include "QuovixApp.h"
#include "ResourceTables.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(LoadStringResource(IDS_APP_TITLE)));
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QApplication::setApplicationVersion(QStringLiteral(QUOVIX_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("quovix"));

    CQuovixApp app;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments))
        return 1;
    return QApplication::exec();
}
