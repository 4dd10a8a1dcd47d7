/*
 * Unit tests for VantorOneModel check its display texts before and after hub info, which setters
 * emit changed, how gesture actions reject bad output indexes and type names, how hub status codes
 * map onto the jack and the three Bluetooth outputs, and what resetToDefaults keeps. Each slot
 * builds its own model and counts signals with QSignalSpy; _data slots feed rows to the slot of
 * the same name.
 */
#include <QSignalSpy>
#include <QtTest>

#include "model_edits.h"
#include "vantor_one_model.h"
#include "test_suite.h"

using namespace vantor;

class TestVantorOneModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newModelDisplayTexts();
    void displayTexts_data();
    void displayTexts();
    void settersNotifyOnlyOnChange();
    void gestureActionsIgnoreBadIndexAndType();
    void applyDeviceInfo_data();
    void applyDeviceInfo();
    void resetToDefaultsKeepsMotionTypesAndDeviceInfo();
    void enumerationLookups();
};

// A new model shows placeholders, no multi-gesture support, the name Vantor One, three Bluetooth
// outputs and auto_ as default motion type.
void TestVantorOneModel::newModelDisplayTexts()
{
    VantorOneModel model;
    QCOMPARE(model.batteryLevelDisplay(), QStringLiteral("--"));
    QCOMPARE(model.serialNumberDisplay(), QStringLiteral("0"));
    QCOMPARE(model.firmwareVersionDisplay(), QStringLiteral("--"));
    QVERIFY(!model.isMultiGestureSupported());
    QCOMPARE(model.deviceName(), std::optional<QString>(QStringLiteral("Vantor One")));
    QCOMPARE(model.bluetoothDevices().size(), 3);
    QCOMPARE(model.getDefaultMotionType(), MotionType::auto_);
}

// Battery -1 shows "--" while 0 shows "0 %". Multi-gesture support is true for v0.4, v1.0 and the
// bare "0.3", and false for v0.2, v0.3 and an empty or absent version.
void TestVantorOneModel::displayTexts_data()
{
    QTest::addColumn<int>("battery");
    QTest::addColumn<QString>("firmware"); // "<none>" for absent
    QTest::addColumn<QString>("batteryText");
    QTest::addColumn<QString>("firmwareText");
    QTest::addColumn<bool>("multiGesture");

    QTest::newRow("empty battery") << 0 << "v0.2" << "0 %" << "v0.2" << false;
    QTest::newRow("unknown battery") << -1 << "v0.3" << "--" << "v0.3" << false;
    QTest::newRow("v0.4") << 87 << "v0.4" << "87 %" << "v0.4" << true;
    QTest::newRow("v1.0") << 100 << "v1.0" << "100 %" << "v1.0" << true;
    QTest::newRow("0.3 without v") << 5 << "0.3" << "5 %" << "0.3" << true;
    QTest::newRow("empty version") << 5 << "" << "5 %" << "--" << false;
    QTest::newRow("no version") << 5 << "<none>" << "5 %" << "--" << false;
}

void TestVantorOneModel::displayTexts()
{
    QFETCH(int, battery);
    QFETCH(QString, firmware);
    QFETCH(QString, batteryText);
    QFETCH(QString, firmwareText);
    QFETCH(bool, multiGesture);

    VantorOneModel model;
    DeviceInfo info;
    info.batteryLevel = battery;
    info.serialNumber = 100200345;
    if (firmware != QLatin1String("<none>"))
        info.firmwareVersion = firmware;
    model.applyDeviceInfo(info);
    QCOMPARE(model.batteryLevelDisplay(), batteryText);
    QCOMPARE(model.firmwareVersionDisplay(), firmwareText);
    QCOMPARE(model.isMultiGestureSupported(), multiGesture);
    QCOMPARE(model.serialNumberDisplay(), QStringLiteral("100200345"));
}

// The first block repeats each starting value, so nothing emits; the second makes three real
// changes plus two NaN calls that each emit, five in all.
void TestVantorOneModel::settersNotifyOnlyOnChange()
{
    VantorOneModel model;
    QSignalSpy changed(&model, &VantorOneModel::changed);

    model.setGestureSpeed(250.0);
    model.setBodyPart(BodyPart::auto_);
    model.setGestureSensitivity(PresetThreshold::medium);
    model.setJackSingleActivation(JackActivation::none);
    model.setJackShortSwitchDuration(100.0);
    model.setBtDoubleClickDuration(2, 200.0);
    // Passing nullopt emits nothing, so a new model has no gesture behavior set.
    model.setGestureBehavior(std::nullopt);
    QCOMPARE(changed.count(), 0);

    model.setGestureSpeed(300.0);
    model.setGestureBehavior(GestureBehavior::simple);
    model.setBtKeystrokeDuration(0, 80.0);
    model.setJackLongSwitchDuration(std::numeric_limits<double>::quiet_NaN());
    model.setJackLongSwitchDuration(std::numeric_limits<double>::quiet_NaN()); // NaN never equals
    QCOMPARE(changed.count(), 5);

    // Choosing a motion type always notifies, even the same one.
    model.setMotionType(BodyPart::jaw, MotionType::linear);
    QCOMPARE(changed.count(), 6);
    // Setting jaw touches only jaw; hand and knee keep their own types, rotational and linear.
    QCOMPARE(model.getMotionType(BodyPart::jaw), MotionType::linear);
    QCOMPARE(model.getMotionType(BodyPart::hand), MotionType::rotational);
    QCOMPARE(model.getMotionType(BodyPart::knee), MotionType::linear);

    // Out-of-range outputs are ignored silently.
    model.setBtSingleClickDuration(3, 50.0);
    model.setBtSingleClickDuration(-1, 50.0);
    QCOMPARE(changed.count(), 6);
}

// Actions are addressed by output index and type name; in each output's list, index 0 is single
// and index 1 is double.
void TestVantorOneModel::gestureActionsIgnoreBadIndexAndType()
{
    VantorOneModel model;
    QSignalSpy changed(&model, &VantorOneModel::changed);
    model.setGestureAction(5, "single", "A");
    model.setGestureAction(-1, "single", "A");
    QCOMPARE(changed.count(), 0);

    model.setGestureAction(1, "double", "F5");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.getGestureAction(1, "double"), QStringLiteral("F5"));
    // The unknown type "quadruple" leaves the list unchanged and reads back as "None", as does any
    // read from output 3.
    model.setGestureAction(1, "quadruple", "B");
    QCOMPARE(model.bluetoothDevices()[1].actions, (GestureActions{"None", "F5", "None"}));
    QCOMPARE(model.getGestureAction(1, "quadruple"), QStringLiteral("None"));
    QCOMPARE(model.getGestureAction(3, "double"), QStringLiteral("None"));
}

// Every row starts from jack status 1 and outputs at 2, that is a connected jack and paired
// outputs. Jack 2 gives unplugged; a short Bluetooth list updates only the first outputs and
// leaves the rest; a fourth value is dropped; codes 1, 4 and 0 give notPaired; absent fields
// change nothing.
void TestVantorOneModel::applyDeviceInfo_data()
{
    QTest::addColumn<int>("jack"); // -1 absent
    QTest::addColumn<QList<int>>("bluetooth");
    QTest::addColumn<int>("jackStatus");
    QTest::addColumn<QList<int>>("statuses");

    using S = ConnectionStatus;
    // Before: jack connected, outputs paired.
    QTest::newRow("jack 2 unplugged, two states")
            << 2 << QList<int>{3, 2} << int(S::unplugged) << QList<int>{int(S::connected), int(S::paired), int(S::paired)};
    QTest::newRow("four states, fourth ignored")
            << 1 << QList<int>{1, 4, 0, 3} << int(S::connected)
            << QList<int>{int(S::notPaired), int(S::notPaired), int(S::notPaired)};
    QTest::newRow("nothing reported") << -1 << QList<int>() << int(S::connected)
                                      << QList<int>{int(S::paired), int(S::paired), int(S::paired)};
}

void TestVantorOneModel::applyDeviceInfo()
{
    QFETCH(int, jack);
    QFETCH(QList<int>, bluetooth);
    QFETCH(int, jackStatus);
    QFETCH(QList<int>, statuses);

    VantorOneModel model;
    DeviceInfo before;
    before.outputDeviceStatus = 1;
    before.bluetoothStatuses = QList<int>{2, 2, 2};
    model.applyDeviceInfo(before);

    DeviceInfo info;
    // The expected deviceName is nullopt, so an absent name replaces the stored one, while absent
    // status fields leave the statuses alone.
    info.name = std::nullopt;
    if (jack >= 0)
        info.outputDeviceStatus = jack;
    if (!bluetooth.isEmpty())
        info.bluetoothStatuses = bluetooth;
    QSignalSpy changed(&model, &VantorOneModel::infoChanged);
    model.applyDeviceInfo(info);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(int(model.jackStatus()), jackStatus);
    QList<int> actual;
    for (const auto &device : model.bluetoothDevices())
        actual << int(device.status);
    QCOMPARE(actual, statuses);
    QCOMPARE(model.deviceName(), std::nullopt);
}

// One reset emits once and restores gesture and output defaults, yet keeps per-body-part motion
// types, output names and statuses, jack status and the hub's device name.
void TestVantorOneModel::resetToDefaultsKeepsMotionTypesAndDeviceInfo()
{
    VantorOneModel model;
    DeviceInfo info;
    info.name = QStringLiteral("My One");
    info.outputDeviceStatus = 1;
    info.bluetoothStatuses = QList<int>{3};
    model.applyDeviceInfo(info);
    model.setMotionType(BodyPart::auto_, MotionType::rotational);
    test::editBluetoothDevice(model, 0, [](BluetoothDeviceConfig &d) { d.name = QStringLiteral("Laptop"); });
    model.setBodyPart(BodyPart::finger);

    QSignalSpy changed(&model, &VantorOneModel::changed);
    model.resetToDefaults();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.getMotionType(BodyPart::auto_), MotionType::rotational);
    QCOMPARE(model.bodyPart(), BodyPart::auto_);
    QCOMPARE(model.gestureBehavior(), std::optional<GestureBehavior>(GestureBehavior::simple));
    QCOMPARE(model.gestureSpeed(), 250.0);
    for (const BluetoothDeviceConfig &device : model.bluetoothDevices()) {
        // Each output returns to actions "A", "None", "None" and durations 75, 150 and 75.
        QCOMPARE(device.actions, (GestureActions{"A", "None", "None"}));
        QCOMPARE(device.singleClickDuration, 75.0);
        QCOMPARE(device.doubleClickDuration, 150.0);
        QCOMPARE(device.keystrokeDuration, 75.0);
    }
    QCOMPARE(model.bluetoothDevices()[0].name, std::optional<QString>(QStringLiteral("Laptop")));
    QCOMPARE(model.bluetoothDevices()[0].status, ConnectionStatus::connected);
    QCOMPARE(model.jackStatus(), ConnectionStatus::connected);
    // Reset gives shortPress and simple behavior, while a new model starts at none and unset, so
    // reset defaults differ from creation ones.
    QCOMPARE(model.jackSingleActivation(), JackActivation::shortPress);
    QCOMPARE(model.deviceName(), std::optional<QString>(QStringLiteral("My One")));
}

// Unknown input falls back: BLE value 7 gives simple, lower-case "linear" gives auto_ because
// display names match by case, and jack value 7 gives none; BodyPart::fromIndex resolves 11 and
// returns nullopt for 12.
void TestVantorOneModel::enumerationLookups()
{
    QCOMPARE(GestureBehavior::fromBleValue(0), GestureBehavior::multiSwitch);
    QCOMPARE(GestureBehavior::fromBleValue(1), GestureBehavior::simple);
    QCOMPARE(GestureBehavior::fromBleValue(2), GestureBehavior::pressAndHold);
    QCOMPARE(GestureBehavior::fromBleValue(7), GestureBehavior::simple);
    QCOMPARE(GestureBehavior(GestureBehavior::simple).bleValue(), 1);
    QCOMPARE(GestureBehavior(GestureBehavior::pressAndHold).displayName(), QStringLiteral("Press and Hold"));
    QCOMPARE(MotionType::fromDisplayName("Linear"), MotionType::linear);
    QCOMPARE(MotionType::fromDisplayName("linear"), MotionType::auto_);
    QCOMPARE(PresetThreshold::fromDisplayName("Default"), PresetThreshold::medium);
    QCOMPARE(PresetThreshold::fromDisplayName("High"), PresetThreshold::high);
    QCOMPARE(PresetThreshold::fromDisplayName("Medium"), PresetThreshold::medium);
    QCOMPARE(PresetThreshold(PresetThreshold::low).gyroValues(), QList<double>({150.0, 50.0}));
    QCOMPARE(BodyPart::fromIndex(12), std::nullopt);
    QCOMPARE(BodyPart::fromIndex(11), std::optional<BodyPart>(BodyPart::other));
    QCOMPARE(JackActivation::fromDeviceValue(7), JackActivation::none);
    QCOMPARE(JackActivation(JackActivation::longPress).displayName(), QStringLiteral("Long Press"));
}

VANTOR_TEST_GUILESS_MAIN(TestVantorOneModel)
#include "tst_vantor_one_model.moc"
