/*
 * Finds the local user guide page by trying each search root in turn and, within a root, each
 * system UI language cut to its base code, with English last.
 */
#include "user_guide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace vantor::qml {

UserGuide::UserGuide(QObject *parent) : QObject(parent) { }

QUrl UserGuide::location() const
{
    const QString page = locate(searchRoots(), QLocale::system().uiLanguages());
    // An empty path means no copy was found and gives an empty URL.
    return page.isEmpty() ? QUrl() : QUrl::fromLocalFile(page);
}

QStringList UserGuide::searchRoots()
{
    return {QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vantor-setup/guide")),
            QStringLiteral(VANTOR_GUIDE_BUILD_DIR), QStringLiteral(VANTOR_GUIDE_SOURCE_DIR)};
}

QString UserGuide::locate(const QStringList &roots, const QStringList &uiLanguages)
{
    QStringList languages;
    for (const QString &language : uiLanguages)
        languages << language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    languages << QStringLiteral("en");
    // Roots come before languages, so an English page in the installed root wins over a German
    // page in the build folder.
    for (const QString &root : roots) {
        for (const QString &language : languages) {
            const QFileInfo page(QDir(root).filePath(language + QStringLiteral("/index.html")));
            if (page.isFile())
                return page.absoluteFilePath();
        }
    }
    return {};
}

} // namespace vantor::qml
