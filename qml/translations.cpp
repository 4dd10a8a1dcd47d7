/*
 * Installs the app's translation catalogue and, where the system has it, Qt's own, and keeps both
 * in file-scope pointers so that the next call removes and deletes them before loading again. Each
 * call also sets the default locale, which decides how numbers and dates are formatted, and
 * records that it did so for localeChosen().
 */
#include "translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcTranslations, "vantor.translations", QtWarningMsg)

namespace vantor::qml {

namespace {

// QPointer becomes null once its translator is deleted, so removeInstalled() skips a catalogue
// that is already gone.
QPointer<QTranslator> appCatalogue;
QPointer<QTranslator> qtCatalogue;
bool chosen = false;

void removeInstalled()
{
    for (QPointer<QTranslator> *t : {&appCatalogue, &qtCatalogue}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete t->data();
        }
    }
}

} // namespace

QString installTranslations(QCoreApplication &app, const QLocale &locale)
{
    removeInstalled();
    // Set even when no catalogue loads, because US English is then the chosen default.
    chosen = true;
    // Set before any load, so a failed load returns with numbers formatted as in the English
    // source texts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto *catalogue = new QTranslator(&app);
    // Tries each of the locale's UI languages in turn ("de_AT", then "de").
    if (!catalogue->load(locale, QStringLiteral("vantor"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        qCDebug(lcTranslations).noquote() << "no catalogue for" << locale.uiLanguages().join(QStringLiteral(", "))
                                          << "- English";
        delete catalogue;
        return {};
    }
    QCoreApplication::installTranslator(catalogue);
    appCatalogue = catalogue;
    QLocale::setDefault(locale);
    // For "vantor_de.qm" the complete base name is "vantor_de" and the fields from the first
    // underscore on give "de"; "vantor_pt_BR" would give "pt_BR".
    const QString language = QFileInfo(catalogue->filePath()).completeBaseName().section(QLatin1Char('_'), 1);

    // Qt's own texts (the file dialog's buttons), when the system has them.
    auto *qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
        qtCatalogue = qt;
    } else {
        delete qt;
    }
    qCDebug(lcTranslations) << "loaded" << catalogue->filePath();
    return language;
}

bool localeChosen()
{
    return chosen;
}

} // namespace vantor::qml
