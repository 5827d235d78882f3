/*
 * Loads the qtbase_zh_CN catalogue from Qt's translations folder and installs it in the
 * application object, which must exist by then. The static pointer is set only on success, so a
 * failed call may be repeated.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslations()
{
    static QTranslator* s_pTranslator = nullptr;
    if (s_pTranslator)
        return true;
    auto* pTranslator = new QTranslator(QCoreApplication::instance());
    if (!pTranslator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    {
        delete pTranslator;
        return false;
    }
    QCoreApplication::installTranslator(pTranslator);
    s_pTranslator = pTranslator;
    return true;
}
