// Presses a person with one switch needs for common tasks (automatic
// scanning: each press enters a group or activates a control; the highlight
// moves by itself between presses), counted from the scan tree of each
// screen on the way, offscreen:
//   bench_scan_presses
// Each step finds its control by its accessible name (or object name) on the
// screen shown, counts the presses and moves to it, then activates it as a
// press would. Not wall time: a person's speed and the scan interval are not
// in it.
#include <cstdio>
#include <functional>

#include <QAccessible>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "bluetooth_constants.h"
#include "qml_app_state.h"
#include "quick_setup.h"
#include "router.h"
#include "scan_tree.h"
#include "simulated_central.h"
#include "window_scanner.h"

Q_IMPORT_QML_PLUGIN(VantorPlugin)

using vantor::qml::ScanNode;

namespace {

void idleFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QString nameOf(QObject *object)
{
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object)) {
        const QString name = iface->text(QAccessible::Name);
        if (!name.isEmpty())
            return name;
    }
    return object->objectName();
}

// Presses to activate the control from the start of the screen: one per
// group entered and one on the control (the length of its path).
bool pathTo(const ScanNode &level, const QObject *target, int &presses)
{
    for (const ScanNode &child : level.children) {
        if (child.kind == ScanNode::Kind::Item && child.target == target) {
            ++presses;
            return true;
        }
        if (child.isGroup()) {
            ++presses;
            if (pathTo(child, target, presses))
                return true;
            --presses;
        }
    }
    return false;
}

QObject *findControl(const ScanNode &tree, const QString &name)
{
    for (QObject *item : tree.items()) {
        if (nameOf(item).startsWith(name) || item->objectName() == name)
            return item;
    }
    return nullptr;
}

// The tree as text, "Back Card[A B <] *[C D <]", for VANTOR_BENCH_TREES=1.
QString shapeOf(const ScanNode &level)
{
    QStringList out;
    for (const ScanNode &child : level.children) {
        if (child.kind == ScanNode::Kind::Item)
            out.append(QLatin1Char('"') + nameOf(child.target).left(24) + QLatin1Char('"'));
        else if (child.kind == ScanNode::Kind::Leave)
            out.append(QStringLiteral("<"));
        else if (child.isGroup())
            out.append(QStringLiteral("[") + shapeOf(child) + QStringLiteral("]"));
    }
    return out.join(QLatin1Char(' '));
}

struct Step {
    QString control;
};

struct Task {
    const char *name;
    QString start;
    QList<Step> steps;
    int goal;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vantor::qml::prepareQuickUi();
    auto *central = vantor::sim::createDemoCentral(&app);
    vantor::qml::QmlAppState state(central, vantor::vantorTransportConfig());
    vantor::Router router(vantor::appRouteTable(), &vantor::Router::qrcScreenLocator);
    QQmlApplicationEngine engine;
    vantor::qml::prepareEngine(engine);
    engine.setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(&state)},
                                 {QStringLiteral("router"), QVariant::fromValue(&router)}});
    engine.load(QUrl(QStringLiteral("qrc:/Vantor/MyApp.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    idleFor(1500);

    const QList<Task> tasks = {
        // The demo's Device 1 has Left Click already: the bench chooses its neighbour.
        {"One: Device 1 single gesture Right Click, save, home", QStringLiteral("/"),
         {{QStringLiteral("Vantor One")}, {QStringLiteral("Assign Actions")}, {QStringLiteral("Bluetooth Device 1")},
          {QStringLiteral("Single")},
          {QStringLiteral("Right Click")}, {QStringLiteral("Save Changes")}, {QStringLiteral("Back")},
          {QStringLiteral("Back")}, {QStringLiteral("Back")}, {QStringLiteral("Back")}},
         10},
        {"Keyboard picker: F12", QStringLiteral("/vconnect/keyboard-picker"), {{QStringLiteral("Function")}, {QStringLiteral("F12")}}, 4},
    };
    bool allMet = true;
    for (const Task &task : tasks) {
        router.go(QStringLiteral("/"));
        idleFor(300);
        if (task.start != QLatin1String("/")) {
            router.push(task.start);
            idleFor(600);
        }
        int total = 0;
        std::printf("%s\n", task.name);
        for (const Step &step : task.steps) {
            const ScanNode tree = vantor::qml::WindowScanner::treeOf(window);
            if (qEnvironmentVariableIsSet("VANTOR_BENCH_TREES"))
                std::printf("    %s\n", qPrintable(shapeOf(tree)));
            QObject *control = findControl(tree, step.control);
            int presses = 0;
            if (!control || !pathTo(tree, control, presses)) {
                QStringList names;
                for (QObject *item : tree.items())
                    names.append(nameOf(item));
                std::printf("  %-20s not found on %s among: %s\n", qPrintable(step.control),
                            qPrintable(router.currentLocation()), qPrintable(names.join(QStringLiteral(", "))));
                total = -1;
                break;
            }
            total += presses;
            std::printf("  %-20s %2d presses, %2d moves (%s)\n", qPrintable(step.control), presses,
                        vantor::qml::stepsTo(tree, control) - presses + 1, qPrintable(router.currentLocation()));
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
                iface && iface->actionInterface())
                iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            idleFor(600);
        }
        const bool met = total >= 0 && total <= task.goal;
        allMet = allMet && met;
        if (total >= 0 && task.start == QLatin1String("/") && router.currentLocation() != QLatin1String("/")) {
            std::printf("  ended on %s, not at home\n", qPrintable(router.currentLocation()));
            total = -1;
        }
        std::printf("  total %d presses (goal: at most %d): %s\n", total, task.goal, met ? "met" : "NOT MET");
    }

    // Every key of the picker from its screen: its section opened, then the key.
    router.go(QStringLiteral("/"));
    idleFor(300);
    router.push(QStringLiteral("/vconnect/keyboard-picker"));
    idleFor(600);
    const ScanNode closed = vantor::qml::WindowScanner::treeOf(window);
    int most = 0;
    QString hardest;
    for (QObject *section : closed.items()) {
        if (!nameOf(section).contains(QLatin1String("collapsed")))
            continue;
        int open = 0;
        pathTo(closed, section, open);
        const QList<QObject *> before = closed.items();
        auto press = [section] {
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(section);
                iface && iface->actionInterface())
                iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            idleFor(400);
        };
        press();
        const ScanNode opened = vantor::qml::WindowScanner::treeOf(window);
        for (QObject *item : opened.items()) {
            int presses = 0;
            if (before.contains(item) || !pathTo(opened, item, presses))
                continue;
            if (open + presses > most) {
                most = open + presses;
                hardest = nameOf(item);
            }
        }
        press();
    }
    const bool pickerMet = most > 0 && most <= 4;
    allMet = allMet && pickerMet;
    std::printf("Keyboard picker, any key: at most %d presses (%s) (goal: at most 4): %s\n", most,
                qPrintable(hardest), pickerMet ? "met" : "NOT MET");
    return allMet ? 0 : 2;
}
