#include "quick_setup.h"

#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>

namespace vantor::qml {

void prepareQuickUi()
{
    // Fixed, so the screens look the same on every desktop.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void prepareEngine(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
}

} // namespace vantor::qml
