// Development aid: loads each named module type and prints its errors.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include "quick_setup.h"

// Links the Vantor QML module statically, so the engine can resolve "import Vantor" without
// finding a plugin on disk.
Q_IMPORT_QML_PLUGIN(VantorPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    vantor::qml::prepareQuickUi();
    QQmlEngine engine;
    vantor::qml::prepareEngine(engine);
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        QQmlComponent component(&engine);
        // Each argument becomes a one-line document that creates the named type with no
        // properties, e.g. "Foo" gives "import QtQuick\nimport Vantor\nFoo {}".
        component.setData(QByteArray("import QtQuick\nimport Vantor\n") + argv[i] + " {}", QUrl("inline.qml"));
        if (component.isError()) {
            ++failures;
            for (const auto &e : component.errors())
                qWarning().noquote() << argv[i] << e.toString();
        }
    }
    // The exit code counts the types that failed to compile, so zero means every one loaded.
    return failures;
}
