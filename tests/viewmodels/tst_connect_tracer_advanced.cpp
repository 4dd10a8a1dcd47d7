/*
 * Tests the advanced tracer form against a LinkedTracerHub fixture. Each test binds a form with
 * setAppState and setTracerName, edits it through setValue, setFromSlider or step, and saves or
 * resets it through test::runAsync. requestShapes lists the hub requests in order as "kind:wire"
 * strings, and lastWrite returns a request's body. The tests use these to check what was sent and
 * in which order, along with the model and the form's change flags. The shown cases send a changed
 * gesture group ("DC") before one "OD" write per output, and a rejected write stops the requests
 * that would follow it.
 */
#include <QTest>

#include "connect_tracer_advanced_form.h"
#include "connect_tracer_fixture.h"
#include "model_edits.h"
#include "test_suite.h"

using namespace vantor;
using Outcome = SettingsDraft::SaveOutcome;
using AdvancedForm = ConnectTracerAdvancedForm;

namespace {

// These are the model keys of the three outputs. The hub receives them as BT0, BT1 and BT2.
const QStringList outputKeys{"bt1", "bt2", "bt3"};

// Reads every percent field in percentFields order as an int. The factory list 50,50,50,50,20,20
// shows the order is the four tilts and then the two axes.
QList<int> percents(const AdvancedForm &form)
{
    QList<int> result;
    for (const QString &field : AdvancedForm::percentFields())
        result.append(form.value(field).toInt());
    return result;
}

} // namespace

class TestConnectTracerAdvanced : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sectionsFollowTheStoredMode_data();
    void sectionsFollowTheStoredMode();
    void tiltLeftDeadzoneGoesToEveryOutput();
    void gestureGroupFirstThenDeadzones();
    void stepButtonsStayWithinTheRange_data();
    void stepButtonsStayWithinTheRange();
    void failedGestureWriteSendsNoDeadzones();
    void failedDeadzoneWritePutsBackTheStoredValues();
    void resetShowsTheFactoryValues();
    void resetOfAnUnknownTracerSendsNothing();
};

void TestConnectTracerAdvanced::sectionsFollowTheStoredMode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("deadzones");
    QTest::addColumn<bool>("gesture");
    // A mode of -1 keeps the fixture's stored mode, and any other value overrides it for the row.
    // Deadzones follow the proportional part and the gesture section follows the gesture part,
    // while an unknown tracer shows neither.
    QTest::newRow("proportional") << "Tracer A" << -1 << true << false;
    QTest::newRow("gesture") << "Tracer B" << -1 << false << true;
    QTest::newRow("off") << "Tracer C" << -1 << false << false;
    QTest::newRow("body reference") << "Controller" << -1 << false << false;
    QTest::newRow("both") << "Tracer C" << int(TracerMode::proportionalAndGesture) << true << true;
    QTest::newRow("unknown tracer") << "Tracer Z" << -1 << false << false;
}

void TestConnectTracerAdvanced::sectionsFollowTheStoredMode()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(bool, deadzones);
    QFETCH(bool, gesture);
    test::LinkedTracerHub f;
    if (mode >= 0)
        f.model()->updateTracer(name, [&](TracerConfig &t) { t.mode = TracerMode::Value(mode); });
    AdvancedForm form;
    form.setAppState(f.state.get());
    form.setTracerName(name);
    QCOMPARE(form.showDeadzones(), deadzones);
    QCOMPARE(form.showGesture(), gesture);
    // Factory deadzones: 50 % for the tilts, 20 % for the axes.
    QCOMPARE(percents(form), (QList<int>{50, 50, 50, 50, 20, 20}));
    // percentTexts formats each percent field with a trailing " %".
    QCOMPARE(form.percentTexts().value(AdvancedForm::upDownAxialField).toString(), QStringLiteral("20 %"));
    QCOMPARE(form.value(AdvancedForm::motionTypeField).toInt(), int(MotionType::auto_));
    QCOMPARE(AdvancedForm::presetNames().at(form.value(AdvancedForm::presetField).toInt()), QStringLiteral("Default"));
    QCOMPARE(AdvancedForm::motionTypeNames(), (QStringList{"Auto", "Linear", "Rotational"}));
    QVERIFY(!form.hasChanges());
}

void TestConnectTracerAdvanced::tiltLeftDeadzoneGoesToEveryOutput()
{
    test::LinkedTracerHub f;
    // A value that is no whole percentage stays as it is while it is not edited.
    for (const QString &key : outputKeys)
        test::editOutput(*f.model(), key, [](OutputDeviceConfig &o) { o.deadzones.xAxis = 0.333; });
    AdvancedForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    QCOMPARE(form.value(AdvancedForm::upDownAxialField).toInt(), 33);
    // A slider value of 30.4 is rounded to the whole percent 30.
    form.setFromSlider(AdvancedForm::tiltLeftField, 30.4);
    QCOMPARE(form.value(AdvancedForm::tiltLeftField).toInt(), 30);
    QVERIFY(form.hasDeadzoneChanges());
    QVERIFY(!form.hasGestureChanges());
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);

    // No gesture change: only the three outputs are written.
    QCOMPARE(f.requestShapes(), (QStringList{"OD:BT0", "OD:BT1", "OD:BT2"}));
    for (const std::string wire : {"BT0", "BT1", "BT2"}) {
        const Json written = f.lastWrite("OD", wire);
        // Tilt left is the negative end of the x-center pair. 30 % becomes -0.3, and the untouched
        // tilt right stays 0.5, on each output.
        QCOMPARE(written["XC"].dump(), std::string("[-0.3,0.5]"));
        QCOMPARE(written["XA"].get<double>(), 0.333);
    }
    for (const QString &key : outputKeys) {
        const OutputDeviceDeadzones &d = f.model()->getDeviceActions(key)->deadzones;
        QCOMPARE(d.xCenter, (QList<double>{-0.3, 0.5}));
        QCOMPARE(d.xAxis, 0.333);
    }
    QVERIFY(!form.hasChanges());
}

void TestConnectTracerAdvanced::gestureGroupFirstThenDeadzones()
{
    test::LinkedTracerHub f;
    AdvancedForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer B"));
    form.setValue(AdvancedForm::motionTypeField, int(MotionType::linear));
    form.setValue(AdvancedForm::presetField, int(PresetThreshold::high));
    // One step is 5 points. Tilt up goes from 50 to 55 and is written as -0.55 on y-center.
    // Left/right axial goes from 20 to 15 and is written as YA 0.15.
    form.step(AdvancedForm::tiltUpField, 1);
    form.step(AdvancedForm::leftRightAxialField, -1);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);

    QCOMPARE(f.requestShapes(), (QStringList{"DC:T1", "OD:BT0", "OD:BT1", "OD:BT2"}));
    const Json gesture = f.lastWrite("DC", "T1");
    // The motion type and preset travel together in one DC write to T1, ahead of all three
    // outputs.
    QCOMPARE(gesture["ST"].get<int>(), 1);
    QCOMPARE(gesture["AT"].dump(), Json(PresetThreshold(PresetThreshold::high).accelValues()).dump());
    const Json output = f.lastWrite("OD", "BT2");
    QCOMPARE(output["YC"].dump(), std::string("[-0.55,0.5]"));
    QCOMPARE(output["YA"].get<double>(), 0.15);
    QCOMPARE(f.tracer("Tracer B").motionType, MotionType(MotionType::linear));
    QCOMPARE(f.tracer("Tracer B").presetThreshold, PresetThreshold(PresetThreshold::high));
}

void TestConnectTracerAdvanced::stepButtonsStayWithinTheRange_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("result");
    // The step is 5 within a 5–95 range. 95 plus one stays 95, and 7 minus one clamps to 5. A
    // value already below the range, such as 2, is not pushed further down, but stepping up from
    // it gives 7.
    QTest::newRow("plus on 95 changes nothing") << 0.95 << 1 << 95;
    QTest::newRow("minus on 7 gives 5") << 0.07 << -1 << 5;
    QTest::newRow("plus inside") << 0.5 << 1 << 55;
    QTest::newRow("minus below the range stays") << 0.02 << -1 << 2;
    QTest::newRow("plus below the range comes in") << 0.02 << 1 << 7;
}

void TestConnectTracerAdvanced::stepButtonsStayWithinTheRange()
{
    QFETCH(double, stored);
    QFETCH(int, direction);
    QFETCH(int, result);
    test::LinkedTracerHub f;
    // Tilt right is read from the upper end of the x-center pair, here of bt1.
    test::editOutput(*f.model(), "bt1", [&](OutputDeviceConfig &o) { o.deadzones.xCenter = {-0.5, stored}; });
    AdvancedForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    form.step(AdvancedForm::tiltRightField, direction);
    QCOMPARE(form.value(AdvancedForm::tiltRightField).toInt(), result);
}

void TestConnectTracerAdvanced::failedGestureWriteSendsNoDeadzones()
{
    test::LinkedTracerHub f;
    // Once the gesture group is refused, no OD write follows. The model keeps auto and factory
    // deadzones, and both change flags stay set for another try.
    f.rejectWrites("DC");
    AdvancedForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer B"));
    form.setValue(AdvancedForm::motionTypeField, int(MotionType::rotational));
    form.setFromSlider(AdvancedForm::tiltDownField, 80);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    QCOMPARE(f.requestShapes(), QStringList{"DC:T1"});
    QCOMPARE(f.tracer("Tracer B").motionType, MotionType(MotionType::auto_));
    QCOMPARE(f.model()->getDeviceActions("bt1")->deadzones, OutputDeviceDeadzones{});
    QVERIFY(form.hasGestureChanges());
    QVERIFY(form.hasDeadzoneChanges());
}

// The gesture group reached the device, the deadzones did not: the model
// shows what the hub holds (the new range, the deadzones it had), and the
// screen keeps every edit for another try.
void TestConnectTracerAdvanced::failedDeadzoneWritePutsBackTheStoredValues()
{
    test::LinkedTracerHub f;
    test::editOutput(*f.model(), "bt3", [](OutputDeviceConfig &o) { o.deadzones.yAxis = 0.4; });
    // bt3's y-axis is saved to the hub first, and the log is cleared so requestShapes sees only
    // the form's own requests.
    QVERIFY(test::runAsync(f.state->saveVantorConnectOutputDevice(QStringLiteral("bt3"))));
    f.hub->clearLog();
    // The first OD write, to BT0, is refused, and BT1 and BT2 are never sent.
    f.rejectWrites("OD");
    AdvancedForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer B"));
    form.setValue(AdvancedForm::presetField, int(PresetThreshold::low));
    form.setFromSlider(AdvancedForm::tiltRightField, 65);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);

    QCOMPARE(f.requestShapes(), (QStringList{"DC:T1", "OD:BT0"}));
    QCOMPARE(f.tracer("Tracer B").presetThreshold, PresetThreshold(PresetThreshold::low));
    QCOMPARE(f.model()->getDeviceActions("bt1")->deadzones, OutputDeviceDeadzones{});
    QCOMPARE(f.model()->getDeviceActions("bt3")->deadzones.yAxis, 0.4);
    // The range reached the hub and is saved; the deadzone edit is not.
    QVERIFY(!form.isChanged(AdvancedForm::presetField));
    QVERIFY(form.isChanged(AdvancedForm::tiltRightField));

    // The retry sends the remaining deadzone edit. A slider value of 65 for tilt right lands as
    // 0.65 at the upper end of bt3's x-center pair.
    f.settings()->clearFaults();
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    QCOMPARE(f.model()->getDeviceActions("bt3")->deadzones.xCenter, (QList<double>{-0.5, 0.65}));
    QCOMPARE(f.tracer("Tracer B").presetThreshold, PresetThreshold(PresetThreshold::low));
    QVERIFY(!form.hasChanges());
}

void TestConnectTracerAdvanced::resetShowsTheFactoryValues()
{
    test::LinkedTracerHub f;
    f.model()->updateTracer(QStringLiteral("Tracer A"), [](TracerConfig &t) { t.motionType = MotionType::linear; });
    test::editOutput(*f.model(), "bt1", [](OutputDeviceConfig &o) { o.deadzones.xAxis = 0.6; });
    AdvancedForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    // bt1's x-axis of 0.6 is shown on the up/down axial field as 60.
    QCOMPARE(form.value(AdvancedForm::upDownAxialField).toInt(), 60);
    form.setValue(AdvancedForm::presetField, int(PresetThreshold::low));

    // The first reset is held unawaited, so a second one arrives while it is still running and is
    // refused.
    auto resetting = form.resetTracerSettings();
    QVERIFY(form.isResetting());
    QCOMPARE(test::runAsync(form.resetTracerSettings()), Outcome::Refused);
    QCOMPARE(test::runAsync(std::move(resetting)), Outcome::Saved);
    QVERIFY(!form.isResetting());
    // A reset starts with the M, DC and PR requests for T0, in that order. Afterwards the form
    // shows factory values with the medium preset, and the tracer's mode is off.
    QCOMPARE(f.requestShapes().mid(0, 3), (QStringList{"M:T0", "DC:T0", "PR:T0"}));
    QCOMPARE(percents(form), (QList<int>{50, 50, 50, 50, 20, 20}));
    QCOMPARE(form.value(AdvancedForm::motionTypeField).toInt(), int(MotionType::auto_));
    QCOMPARE(form.value(AdvancedForm::presetField).toInt(), int(PresetThreshold::medium));
    QVERIFY(!form.hasChanges());
    QCOMPARE(f.tracer("Tracer A").mode, TracerMode(TracerMode::off));

    // A reset the device rejects: Failed, and the button is free again.
    f.rejectWrites("M");
    QCOMPARE(test::runAsync(form.resetTracerSettings()), Outcome::Failed);
    QVERIFY(!form.isResetting());
}

void TestConnectTracerAdvanced::resetOfAnUnknownTracerSendsNothing()
{
    test::LinkedTracerHub f;
    AdvancedForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer Z"));
    // An unknown tracer has index -1. A reset is refused and a save fails without sending any
    // request to the hub.
    QCOMPARE(form.tracerIndex(), -1);
    QCOMPARE(test::runAsync(form.resetTracerSettings()), Outcome::Refused);
    form.setValue(AdvancedForm::motionTypeField, int(MotionType::linear));
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    QVERIFY(f.hub->receivedRequests().isEmpty());
    QVERIFY(!form.isResetting());
}

VANTOR_TEST_GUILESS_MAIN(TestConnectTracerAdvanced)
#include "tst_connect_tracer_advanced.moc"
