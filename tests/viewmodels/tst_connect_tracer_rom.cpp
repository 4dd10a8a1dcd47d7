#include <QTest>

#include "connect_tracer_fixture.h"
#include "connect_tracer_rom_form.h"

using namespace vantor;
using Outcome = SettingsDraft::SaveOutcome;
using Form = ConnectTracerRomForm;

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
    test::LinkedConnect f;
    Form form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    QCOMPARE(form.value(Form::tiltUpField).toDouble(), 20.0);
    QCOMPARE(form.angleTexts().value(Form::tiltRightField).toString(), QStringLiteral("20 degrees"));
    QVERIFY(!form.hasChanges());

    // A tracer the model does not know: 10 degrees each; its save fails and sends nothing.
    form.setTracerName(QStringLiteral("Tracer Z"));
    for (const QString &field : form.fieldNames())
        QCOMPARE(form.value(field).toDouble(), 10.0);
    form.setFromSlider(Form::tiltDownField, 30);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    QVERIFY(f.hub->receivedRequests().isEmpty());
}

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
    test::LinkedConnect f;
    f.model()->updateTracer(QStringLiteral("Tracer A"), [&](TracerConfig &t) { t.rangeOfMotion.tiltLeft = angle; });
    Form form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    form.step(Form::tiltLeftField, direction);
    QCOMPARE(form.value(Form::tiltLeftField).toDouble(), result);
    QCOMPARE(form.hasChanges(), result != angle);
}

void TestConnectTracerRom::savesTheTiltsAndKeepsTheYaw()
{
    test::LinkedConnect f;
    f.model()->updateTracer(QStringLiteral("Tracer B"), [](TracerConfig &t) {
        t.rangeOfMotion.yawNegative = 33;
        t.rangeOfMotion.yawPositive = 33;
    });
    Form form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer B"));
    form.setFromSlider(Form::tiltLeftField, 35);
    form.setFromSlider(Form::tiltRightField, 40);
    form.step(Form::tiltUpField, 1);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);

    QCOMPARE(f.requestShapes(), QStringList{"PR:T1"});
    QCOMPARE(f.lastWrite("PR", "T1").dump(), std::string(R"({"RB":[-35,40],"PB":[-21,20],"YB":[-33,33]})"));
    const RangeOfMotion rom = f.tracer("Tracer B").rangeOfMotion;
    QCOMPARE(rom, (RangeOfMotion{21, 20, 35, 40, 33, 33}));
    QVERIFY(!form.hasChanges());
}

void TestConnectTracerRom::failedSaveRollsBackTheAngles()
{
    test::LinkedConnect f;
    f.rejectWrites("PR");
    Form form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    form.setFromSlider(Form::tiltDownField, 60);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    QCOMPARE(f.tracer("Tracer A").rangeOfMotion.tiltDown, 20.0);
    QCOMPARE(form.value(Form::tiltDownField).toDouble(), 60.0);
    QVERIFY(form.isChanged(Form::tiltDownField));
}

// An angle the device reported outside 2 to 90 is shown as it is and
// changes only by the user's step or slider.
void TestConnectTracerRom::storedAngleOutsideTheSliderIsShownAsStored()
{
    test::LinkedConnect f;
    f.model()->updateTracer(QStringLiteral("Tracer A"), [](TracerConfig &t) {
        t.rangeOfMotion.tiltUp = 120;
        t.rangeOfMotion.tiltDown = 1;
    });
    Form form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    QCOMPARE(form.angleTexts().value(Form::tiltUpField).toString(), QStringLiteral("120 degrees"));
    QCOMPARE(form.angleTexts().value(Form::tiltDownField).toString(), QStringLiteral("1 degrees"));
    QVERIFY(!form.hasChanges());
    form.step(Form::tiltUpField, 1);
    form.step(Form::tiltDownField, -1);
    QVERIFY(!form.hasChanges());
    form.step(Form::tiltUpField, -1);
    QCOMPARE(form.value(Form::tiltUpField).toDouble(), 90.0);
}

QTEST_GUILESS_MAIN(TestConnectTracerRom)
#include "tst_connect_tracer_rom.moc"
