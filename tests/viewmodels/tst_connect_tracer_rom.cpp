/*
 * Checks the range-of-motion form, which loads a tracer's four tilt angles by name from a linked
 * test hub. The angles can be changed with a slider or by one-degree steps, and a save sends them
 * in a single write. The tests cover loading, the 2 to 90 step limits, a payload that also carries
 * the untouched yaw pair, model rollback when the hub refuses the write, and angles stored outside
 * the slider's range.
 */
#include <QTest>

#include "connect_tracer_fixture.h"
#include "connect_tracer_rom_form.h"
#include "test_suite.h"

using namespace vantor;
using Outcome = SettingsDraft::SaveOutcome;
using RomForm = ConnectTracerRomForm;

class TestConnectTracerRom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheTracersAngles();
    void stepButtonsStayWithinTheRange_data();
    void stepButtonsStayWithinTheRange();
    void savesTheTiltsAndKeepsTheYaw();
    void failedSaveRollsBackTheAngles();
    void storedAngleOutsideTheSliderIsShownAsStored();
};

void TestConnectTracerRom::readsTheTracersAngles()
{
    test::LinkedTracerHub f;
    RomForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    // The fixture's tracers hold 20 degrees on each tilt; angleTexts gives each field's text keyed
    // by its field name.
    QCOMPARE(form.value(RomForm::tiltUpField).toDouble(), 20.0);
    QCOMPARE(form.angleTexts().value(RomForm::tiltRightField).toString(), QStringLiteral("20 degrees"));
    QVERIFY(!form.hasChanges());

    // A tracer the model does not know: 10 degrees each; its save fails and sends nothing.
    form.setTracerName(QStringLiteral("Tracer Z"));
    for (const QString &field : form.fieldNames())
        QCOMPARE(form.value(field).toDouble(), 10.0);
    // The slider edit gives the draft a change to send, yet the save fails because no tracer
    // matched the name, and the hub receives no request.
    form.setFromSlider(RomForm::tiltDownField, 30);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    QVERIFY(f.hub->receivedRequests().isEmpty());
}

// step moves the angle by one degree in the given direction and stays within 2 to 90. At an edge
// it changes nothing, and a fractional angle keeps its fraction, so 20.4 becomes 21.4 rather than
// 21.
void TestConnectTracerRom::stepButtonsStayWithinTheRange_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("result");
    QTest::newRow("plus") << 20.0 << 1 << 21.0;
    QTest::newRow("plus at 90 changes nothing") << 90.0 << 1 << 90.0;
    QTest::newRow("minus on 3 gives 2") << 3.0 << -1 << 2.0;
    QTest::newRow("minus at 2 changes nothing") << 2.0 << -1 << 2.0;
    QTest::newRow("a fraction keeps its fraction") << 20.4 << 1 << 21.4;
}

void TestConnectTracerRom::stepButtonsStayWithinTheRange()
{
    QFETCH(double, angle);
    QFETCH(int, direction);
    QFETCH(double, result);
    test::LinkedTracerHub f;
    // The starting angle is written into the model before the form loads, so the form begins from
    // it.
    f.model()->updateTracer(QStringLiteral("Tracer A"), [&](TracerConfig &t) { t.rangeOfMotion.tiltLeft = angle; });
    RomForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    form.step(RomForm::tiltLeftField, direction);
    QCOMPARE(form.value(RomForm::tiltLeftField).toDouble(), result);
    // A step that did not move the angle leaves no change behind.
    QCOMPARE(form.hasChanges(), result != angle);
}

void TestConnectTracerRom::savesTheTiltsAndKeepsTheYaw()
{
    test::LinkedTracerHub f;
    // Yaw is set to 33 so the payload shows the stored yaw sent back as it is, even though the
    // form edits only the tilts.
    f.model()->updateTracer(QStringLiteral("Tracer B"), [](TracerConfig &t) {
        t.rangeOfMotion.yawNegative = 33;
        t.rangeOfMotion.yawPositive = 33;
    });
    RomForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer B"));
    form.setFromSlider(RomForm::tiltLeftField, 35);
    form.setFromSlider(RomForm::tiltRightField, 40);
    form.step(RomForm::tiltUpField, 1);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);

    QCOMPARE(f.requestShapes(), QStringList{"PR:T1"});
    // One write holds three pairs, each with its first angle negated. Left 35 and right 40 give RB
    // [-35,40]; up 21, after one step from 20, and down 20 give PB [-21,20]; the yaw gives YB
    // [-33,33].
    QCOMPARE(f.lastWrite("PR", "T1").dump(), std::string(R"({"RB":[-35,40],"PB":[-21,20],"YB":[-33,33]})"));
    const RangeOfMotion rom = f.tracer("Tracer B").rangeOfMotion;
    // The model takes the saved angles in the order up, down, left, right, then the two yaw
    // values.
    QCOMPARE(rom, (RangeOfMotion{21, 20, 35, 40, 33, 33}));
    QVERIFY(!form.hasChanges());
}

void TestConnectTracerRom::failedSaveRollsBackTheAngles()
{
    test::LinkedTracerHub f;
    // Every PR write is refused, so the model returns to 20 degrees while the form keeps 60 as a
    // pending change to try again.
    f.rejectWrites("PR");
    RomForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    form.setFromSlider(RomForm::tiltDownField, 60);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    QCOMPARE(f.tracer("Tracer A").rangeOfMotion.tiltDown, 20.0);
    QCOMPARE(form.value(RomForm::tiltDownField).toDouble(), 60.0);
    QVERIFY(form.isChanged(RomForm::tiltDownField));
}

// An angle the device reported outside 2 to 90 is shown as it is and
// changes only by the user's step or slider.
void TestConnectTracerRom::storedAngleOutsideTheSliderIsShownAsStored()
{
    test::LinkedTracerHub f;
    f.model()->updateTracer(QStringLiteral("Tracer A"), [](TracerConfig &t) {
        t.rangeOfMotion.tiltUp = 120;
        t.rangeOfMotion.tiltDown = 1;
    });
    RomForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    QCOMPARE(form.angleTexts().value(RomForm::tiltUpField).toString(), QStringLiteral("120 degrees"));
    QCOMPARE(form.angleTexts().value(RomForm::tiltDownField).toString(), QStringLiteral("1 degrees"));
    QVERIFY(!form.hasChanges());
    // Steps further out from 120 or below 1 change nothing, so the draft stays unchanged. A step
    // toward the range lands on its edge, taking 120 down to 90.
    form.step(RomForm::tiltUpField, 1);
    form.step(RomForm::tiltDownField, -1);
    QVERIFY(!form.hasChanges());
    form.step(RomForm::tiltUpField, -1);
    QCOMPARE(form.value(RomForm::tiltUpField).toDouble(), 90.0);
}

VANTOR_TEST_GUILESS_MAIN(TestConnectTracerRom)
#include "tst_connect_tracer_rom.moc"
