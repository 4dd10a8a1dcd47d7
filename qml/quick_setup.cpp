#include "quick_setup.h"

#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>

#include <QCoro/QCoroQml>

#include "translations.h"

namespace vantor::qml {

void prepareQuickUi()
{
    // Fixed, so the screens look the same on every desktop.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Numbers and dates in English (US) format unless the app's language chose otherwise.
    if (!localeChosen())
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // View models hand coroutines to QML as QCoro::QmlTask (obj.save().then(...)).
    QCoro::Qml::registerTypes();
}

void prepareEngine(QQmlEngine &engine)
{
    // The operations of AppState and the router return QCoro::QmlTask.
    static const bool qmlTasksRegistered = [] {
        QCoro::Qml::registerTypes();
        return true;
    }();
    Q_UNUSED(qmlTasksRegistered);
    engine.addImportPath(QStringLiteral("qrc:/"));
}

} // namespace vantor::qml
