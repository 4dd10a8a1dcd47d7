/*
 * Checks the Connect tracer screens against a linked test hub: the thousands formatting and step
 * clamping helpers, the summary cards, and the detail form that loads one tracer by name, edits it
 * as a draft and saves it. Each test builds a fresh test::LinkedTracerHub, gives its app state to
 * the form or summary, and picks a tracer by name. The form turns that name into an index, and the
 * index also names the item written to the hub, as T0 or T1. Saving is an asynchronous task that
 * test::runAsync drives to its end. The hub records every request, so tests can check the
 * requests' order and payloads and what the model holds after a refused write.
 */
#include <cmath>

#include <QSignalSpy>
#include <QTest>

#include "connect_tracer_detail_form.h"
#include "connect_tracer_fixture.h"
#include "connect_tracer_summary.h"
#include "connect_tracer_values.h"
#include "test_suite.h"

using namespace vantor;
using Outcome = SettingsDraft::SaveOutcome;
using DetailForm = ConnectTracerDetailForm;

namespace {

// Turns a GestureProcessing value into the index the form keeps in its gesture processing field,
// so expected values compare as plain ints.
int processing(GestureProcessing::Value value)
{
    return GestureProcessing(value).index();
}

} // namespace

// Qt Test runs each private slot as a test; a slot with a _data twin runs once for each row that
// twin adds.
class TestConnectTracerDetail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatWithThousands_data();
    void formatWithThousands();
    void steppedValue_data();
    void steppedValue();
    void summaryCardsFollowTheModel();
    void detailReadsTheTracer_data();
    void detailReadsTheTracer();
    void bothControlsLockMultiSwitchAndSave();
    void switchesSaveTheMode_data();
    void switchesSaveTheMode();
    void failedWriteRollsBackTheTracer_data();
    void failedWriteRollsBackTheTracer();
    void closedWhileSavingStillRollsBack();
    void choosingTheOldValueAgainClearsTheChange();
    void storedSpeedOutsideTheSliderIsShownAsStored();
};

// The rows cover grouping by threes from the right, no separator below four digits, zero, and a
// leading minus sign kept ahead of the groups.
void TestConnectTracerDetail::formatWithThousands_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("three digits") << qint64(975) << "975";
    QTest::newRow("four digits") << qint64(1500) << "1,500";
    QTest::newRow("round thousands") << qint64(2000) << "2,000";
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("millions") << qint64(1234567) << "1,234,567";
    QTest::newRow("six digits") << qint64(100000) << "100,000";
    QTest::newRow("negative") << qint64(-1500) << "-1,500";
}

void TestConnectTracerDetail::formatWithThousands()
{
    QFETCH(qint64, n);
    QFETCH(QString, text);
    QCOMPARE(connect_tracer::formatWithThousands(n), text);
}

// Each row is read against the range its delta picks in the test body: a step of 5 uses 5 to 95
// and any other step uses 2 to 90. A value outside the range never moves further out, but a step
// toward the range lands on its edge: 120 minus 1 gives 90 rather than 119, and 7 minus 5 stops at
// 5.
void TestConnectTracerDetail::steppedValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("result");
    QTest::newRow("plus inside") << 20.0 << 1.0 << 21.0;
    QTest::newRow("plus at the top") << 90.0 << 1.0 << 90.0;
    QTest::newRow("minus to the bottom") << 3.0 << -1.0 << 2.0;
    QTest::newRow("minus clamped") << 7.0 << -5.0 << 5.0;
    QTest::newRow("plus clamped") << 93.0 << 5.0 << 95.0;
    QTest::newRow("plus above the range stays") << 120.0 << 1.0 << 120.0;
    QTest::newRow("minus above the range comes in") << 120.0 << -1.0 << 90.0;
    QTest::newRow("minus below the range stays") << 1.0 << -1.0 << 1.0;
    QTest::newRow("plus below the range comes in") << 1.0 << 1.0 << 2.0;
}

void TestConnectTracerDetail::steppedValue()
{
    QFETCH(double, value);
    QFETCH(double, delta);
    QFETCH(double, result);
    // The bounds depend only on the size of the step, so the rows for steps of 1 and of 5 share
    // one test body.
    const double lower = std::abs(delta) == 5 ? 5 : 2;
    const double upper = std::abs(delta) == 5 ? 95 : 90;
    QCOMPARE(connect_tracer::steppedValue(value, delta, lower, upper), result);
}

void TestConnectTracerDetail::summaryCardsFollowTheModel()
{
    test::LinkedTracerHub f;
    ConnectTracerSummary summary;
    summary.setAppState(f.state.get());
    // The fixture's model holds four tracers, and the cards list them in model order with the
    // controller last.
    const QList<TracerCardEntry> cards = connectTracerCards(*f.model());
    QCOMPARE(cards.size(), 4);
    QStringList names, modes, locations;
    for (const TracerCardEntry &card : cards) {
        names.append(card.name);
        modes.append(card.modeName);
        locations.append(card.locationName);
    }
    QCOMPARE(names, (QStringList{"Tracer A", "Tracer B", "Tracer C", "Controller"}));
    QCOMPARE(modes, (QStringList{"Proportional", "Gesture", "Off", "Body Reference"}));
    // An unused tracer's location means nothing: "-".
    QCOMPARE(locations, (QStringList{"Head", "Wrist", "-", "Chest"}));
    // A card's route ends with the tracer's name, so the detail screen is reached by name, not by
    // index.
    QCOMPARE(cards[1].route, QStringLiteral("/vconnect/tracer-detail/Tracer B"));

    // The spy is attached before the update so that any signal the update causes is caught; the
    // test asks only for at least one signal.
    QSignalSpy changed(&summary, &ConnectTracerSummary::cardsChanged);
    f.model()->updateTracer(QStringLiteral("Tracer C"), [](TracerConfig &t) {
        t.mode = TracerMode::proportionalAndGesture;
        t.location = TracerLocation::knee;
    });
    QVERIFY(changed.size() >= 1);
    // summary.cards() gives the cards as variant maps; the third card is Tracer C, read again
    // after the update to show that the summary reflects the changed model.
    const QVariantMap third = summary.cards().at(2).toMap();
    QCOMPARE(third.value("modeName").toString(), QStringLiteral("Proportional & Gesture"));
    QCOMPARE(third.value("locationName").toString(), QStringLiteral("Knee"));
}

// The unknown-name row expects index -1, every switch off and location 0. The sensitivity, gesture
// speed, processing and range texts checked in the test body are the same for every row, the
// unknown tracer included.
void TestConnectTracerDetail::detailReadsTheTracer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("controller");
    QTest::addColumn<QList<bool>>("switches"); // body reference, proportional, gesture
    QTest::addColumn<int>("location");
    QTest::newRow("proportional tracer") << "Tracer A" << 0 << false << QList<bool>{false, true, false} << 0;
    QTest::newRow("gesture tracer") << "Tracer B" << 1 << false << QList<bool>{false, false, true} << 5;
    QTest::newRow("controller") << "Controller" << 3 << true << QList<bool>{true, false, false} << 8;
    QTest::newRow("unknown tracer") << "Tracer Z" << -1 << false << QList<bool>{false, false, false} << 0;
}

void TestConnectTracerDetail::detailReadsTheTracer()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(bool, controller);
    QFETCH(QList<bool>, switches);
    QFETCH(int, location);
    test::LinkedTracerHub f;
    DetailForm form;
    form.setAppState(f.state.get());
    // Here the name is set after the app state; bothControlsLockMultiSwitchAndSave sets it before,
    // and both orders must reach the same tracer.
    form.setTracerName(name);
    QCOMPARE(form.tracerIndex(), index);
    QCOMPARE(form.tracerExists(), index >= 0);
    QCOMPARE(form.isController(), controller);
    QCOMPARE(form.value(DetailForm::bodyReferenceField).toBool(), switches[0]);
    QCOMPARE(form.value(DetailForm::proportionalField).toBool(), switches[1]);
    QCOMPARE(form.value(DetailForm::gestureField).toBool(), switches[2]);
    QCOMPARE(form.value(DetailForm::locationField).toInt(), location);
    QCOMPARE(form.value(DetailForm::sensitivityField).toInt(), int(SensitivityLevel::medium));
    QCOMPARE(form.gestureSpeedText(), QStringLiteral("500 ms"));
    QCOMPARE(form.value(DetailForm::gestureProcessingField).toInt(), processing(GestureProcessing::multi));
    QCOMPARE(form.romTexts().value("up").toString(), QStringLiteral("20 deg"));
    QCOMPARE(form.romTexts().value("leftSpoken").toString(), QStringLiteral("left 20 degrees"));
    // Right after loading, the draft equals what it read, so nothing counts as changed.
    QVERIFY(!form.hasChanges());

    // Only the unknown-tracer row tries a save; the location edit gives the draft something to
    // send.
    if (index < 0) {
        // Saving a tracer the model does not know fails and sends nothing.
        form.setValue(DetailForm::locationField, 3);
        QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
        QVERIFY(f.hub->receivedRequests().isEmpty());
    }
}

// Tracer B starts with gesture only, so any processing can be chosen until proportional is
// switched on too. From then on the field is held at Multi-Switch and other choices are ignored.
void TestConnectTracerDetail::bothControlsLockMultiSwitchAndSave()
{
    test::LinkedTracerHub f;
    DetailForm form;
    form.setTracerName(QStringLiteral("Tracer B"));
    form.setAppState(f.state.get());
    QCOMPARE(form.tracerIndex(), 1);

    form.chooseGestureProcessing(processing(GestureProcessing::simple));
    QCOMPARE(form.value(DetailForm::gestureProcessingField).toInt(), processing(GestureProcessing::simple));
    QVERIFY(!form.processingLocked());
    form.setProportionalEnabled(true);
    QVERIFY(form.processingLocked());
    QCOMPARE(form.value(DetailForm::gestureProcessingField).toInt(), processing(GestureProcessing::multi));
    // Only Multi-Switch while both are on.
    form.chooseGestureProcessing(processing(GestureProcessing::pressHold));
    QCOMPARE(form.value(DetailForm::gestureProcessingField).toInt(), processing(GestureProcessing::multi));

    form.setValue(DetailForm::locationField, int(TracerLocation::finger));
    form.setValue(DetailForm::sensitivityField, int(SensitivityLevel::high));
    // The 1000 ms speed is shown with a thousands separator, the same grouping formatWithThousands
    // gives.
    form.setValue(DetailForm::gestureSpeedField, 1000);
    QCOMPARE(form.gestureSpeedText(), QStringLiteral("1,000 ms"));
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);

    // The metadata first, then the gesture settings.
    QCOMPARE(f.requestShapes(), (QStringList{"M:T1", "DC:T1"}));
    // The metadata write is compared as one JSON text, so it must hold exactly these two keys and
    // values and nothing more.
    QCOMPARE(f.lastWrite("M", "T1").dump(), std::string(R"({"TT":2,"TL":4})"));
    // The gesture write is checked key by key: TM carries the 1000 ms speed and GP the locked
    // Multi-Switch choice.
    const Json gesture = f.lastWrite("DC", "T1");
    QCOMPARE(gesture["SL"].get<int>(), 4);
    QCOMPARE(gesture["TM"].get<int>(), 1000);
    QCOMPARE(gesture["GP"].get<int>(), 0); // multi
    // After a full save the model holds the combined mode and the draft has nothing left to save.
    QCOMPARE(f.tracer("Tracer B").mode, TracerMode(TracerMode::proportionalAndGesture));
    QVERIFY(!form.hasChanges());
}

// Each row flips one switch and expects the mode written in the metadata. Turning off the only
// active switch gives off, and turning one switch on for the unused Tracer C gives that mode
// alone.
void TestConnectTracerDetail::switchesSaveTheMode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("mode");
    QTest::newRow("both off") << "Tracer A" << DetailForm::proportionalField << false << int(TracerMode::off);
    QTest::newRow("gesture only") << "Tracer C" << DetailForm::gestureField << true << int(TracerMode::gesture);
    QTest::newRow("proportional only") << "Tracer C" << DetailForm::proportionalField << true << int(TracerMode::proportional);
    QTest::newRow("controller off") << "Controller" << DetailForm::bodyReferenceField << false << int(TracerMode::off);
}

void TestConnectTracerDetail::switchesSaveTheMode()
{
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(bool, on);
    QFETCH(int, mode);
    test::LinkedTracerHub f;
    DetailForm form;
    form.setAppState(f.state.get());
    form.setTracerName(name);
    // The proportional and gesture switches go through their own setters, which also apply the
    // Multi-Switch lock; the body reference switch is set here as a plain field.
    if (field == DetailForm::proportionalField)
        form.setProportionalEnabled(on);
    else if (field == DetailForm::gestureField)
        form.setGestureEnabled(on);
    else
        form.setValue(field, on);
    QVERIFY(form.hasChanges());
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    // The written item's key is T followed by the tracer's index, so the controller at index 3 is
    // written as T3.
    const std::string item = "T" + std::to_string(form.tracerIndex());
    QCOMPARE(f.lastWrite("M", item)["TT"].get<int>(), mode);
    QCOMPARE(f.tracer(name).mode, TracerMode(TracerMode::Value(mode)));

    // The controller back on: body reference.
    if (name == QLatin1String("Controller")) {
        // The same form saves again after a successful save, and this time the mode written is
        // body reference.
        form.setValue(DetailForm::bodyReferenceField, true);
        QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
        QCOMPARE(f.lastWrite("M", item)["TT"].get<int>(), int(TracerMode::bodyReference));
    }
}

void TestConnectTracerDetail::failedWriteRollsBackTheTracer_data()
{
    // failing names the request kind the hub refuses; sent lists every request the hub received,
    // in order.
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("sent");
    // The gesture settings are not sent after a failed metadata write.
    QTest::newRow("metadata rejected") << "M" << QStringList{"M:T0"};
    QTest::newRow("gesture rejected") << "DC" << QStringList{"M:T0", "DC:T0"};
}

void TestConnectTracerDetail::failedWriteRollsBackTheTracer()
{
    QFETCH(QString, failing);
    QFETCH(QStringList, sent);
    test::LinkedTracerHub f;
    // before is taken before the fault is set up and the form is opened, so it is the state a full
    // rollback must return to.
    const TracerConfig before = f.tracer("Tracer A");
    f.rejectWrites(failing.toStdString());
    DetailForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    // Tracer A is already proportional, so turning gesture on gives the combined mode. The jaw
    // location and the 1250 ms speed are also changed, so the save needs both a metadata write and
    // a gesture write.
    form.setGestureEnabled(true);
    form.setValue(DetailForm::locationField, int(TracerLocation::jaw));
    form.setValue(DetailForm::gestureSpeedField, 1250);

    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    QCOMPARE(f.requestShapes(), sent);
    // The model says what the hub holds (the metadata when only the gesture
    // group was refused); the screen keeps the user's choices.
    TracerConfig held = before;
    // When the gesture group is refused, the metadata the hub already took stays in the model: the
    // jaw location and the combined mode. When the metadata is refused, nothing else is sent and
    // the model stays as before.
    if (failing == "DC") {
        held.location = TracerLocation::jaw;
        held.mode = TracerMode::proportionalAndGesture;
    }
    const TracerConfig now = f.tracer("Tracer A");
    QCOMPARE(int(now.mode.value()), int(held.mode.value()));
    QCOMPARE(now.location, held.location);
    // The metadata the hub took stays; the refused gesture speed does not.
    QCOMPARE(now.gestureSpeed, held.gestureSpeed);
    // After the field checks the whole config must match, so no other field is left changed by the
    // failed save.
    QCOMPARE(now, held);
    QVERIFY(form.hasChanges());
    QCOMPARE(form.value(DetailForm::locationField).toInt(), int(TracerLocation::jaw));
    // What the hub did not take stays a change on the screen.
    QCOMPARE(form.isChanged(DetailForm::gestureField), failing == "M");
    // The speed travels in the gesture group, which is either refused or never sent in both rows,
    // so it stays a change either way.
    QVERIFY(form.isChanged(DetailForm::gestureSpeedField));

    // Another try once the device takes it.
    f.settings()->clearFaults();
    // The retry succeeds and leaves the model holding both the combined mode and the 1250 ms
    // speed.
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    QCOMPARE(f.tracer("Tracer A").mode, TracerMode(TracerMode::proportionalAndGesture));
    QCOMPARE(f.tracer("Tracer A").gestureSpeed, 1250.0);
}

void TestConnectTracerDetail::closedWhileSavingStillRollsBack()
{
    test::LinkedTracerHub f;
    const TracerConfig before = f.tracer("Tracer A");
    f.rejectWrites("M");
    auto form = std::make_unique<DetailForm>();
    form->setAppState(f.state.get());
    form->setTracerName(QStringLiteral("Tracer A"));
    form->setValue(DetailForm::locationField, int(TracerLocation::other));
    // saveChanges puts the edit into the model at once and returns a task that does not run until
    // runAsync. The next check therefore sees the new location before the hub has answered.
    auto saving = form->saveChanges();
    QCOMPARE(f.tracer("Tracer A").location, TracerLocation(TracerLocation::other));
    // The form is destroyed while its save is still pending. The task must still finish, report
    // the refusal and restore the model, so the rollback does not depend on the form staying
    // alive.
    form.reset();
    QCOMPARE(test::runAsync(std::move(saving)), Outcome::Failed);
    QCOMPARE(f.tracer("Tracer A"), before);
}

void TestConnectTracerDetail::choosingTheOldValueAgainClearsTheChange()
{
    test::LinkedTracerHub f;
    DetailForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer A"));
    // Two signals are expected: one when cheek makes the draft differ, and one when head, Tracer
    // A's stored location, makes it equal again.
    QSignalSpy changes(&form, &SettingsDraft::hasChangesChanged);
    form.setValue(DetailForm::locationField, int(TracerLocation::cheek));
    QVERIFY(form.hasChanges());
    form.setValue(DetailForm::locationField, int(TracerLocation::head));
    QVERIFY(!form.hasChanges());
    QVERIFY(!form.isChanged(DetailForm::locationField));
    QCOMPARE(changes.size(), 2);
    // The name lists are class-level: eleven locations, six sensitivity levels and three
    // processing choices.
    QCOMPARE(DetailForm::locationNames().size(), 11);
    QCOMPARE(DetailForm::sensitivityNames(), (QStringList{"Very Low", "Low", "Medium", "Medium High", "High", "Very High"}));
    QCOMPARE(DetailForm::processingNames(), (QStringList{"Simple", "Multi-Switch", "Press and Hold"}));
}

// A gesture speed the device reported outside 25 to 2000 is shown as it is
// and is not changed by opening the screen.
void TestConnectTracerDetail::storedSpeedOutsideTheSliderIsShownAsStored()
{
    test::LinkedTracerHub f;
    // The speed goes into the model before the form opens, so the form loads 3000 as the stored
    // value.
    f.model()->updateTracer(QStringLiteral("Tracer B"), [](TracerConfig &t) { t.gestureSpeed = 3000; });
    DetailForm form;
    form.setAppState(f.state.get());
    form.setTracerName(QStringLiteral("Tracer B"));
    QCOMPARE(form.gestureSpeedText(), QStringLiteral("3,000 ms"));
    QCOMPARE(form.value(DetailForm::gestureSpeedField).toDouble(), 3000.0);
    // Loading an out-of-range speed does not clamp it, so the draft still equals the stored value
    // and shows no changes.
    QVERIFY(!form.hasChanges());
}

VANTOR_TEST_GUILESS_MAIN(TestConnectTracerDetail)
#include "tst_connect_tracer_detail.moc"
