// Qt Quick Test runner for the shared elements (tests in elements/*.qml).
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include "quick_setup.h"

Q_IMPORT_QML_PLUGIN(VantorPlugin)

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() { vantor::qml::prepareQuickUi(); }
    void qmlEngineAvailable(QQmlEngine *engine) { vantor::qml::prepareEngine(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(elements, Setup)

#include "tst_elements.moc"
