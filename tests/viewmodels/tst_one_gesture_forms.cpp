/*
 * Exercises the gesture form (speed and behavior) and the advanced gesture form (sensitivity
 * preset and motion type per body part) against a linked test fixture. Both forms write the DC
 * group. The tests check which keys each save carries. They also check that a failed write leaves
 * the model as it was while the form keeps the edit. resetToDefaults writes DC twice and ends at
 * the first failed write, discarding the form's edits. Saves run through test::runAsync, and a
 * save left pending makes a reset return Refused.
 */
#include <QTest>

#include "linked_one.h"
#include "one_gesture_advanced_form.h"
#include "one_gesture_form.h"
#include "test_suite.h"

using namespace vantor;
using Outcome = SettingsDraft::SaveOutcome;

namespace {

const QString speed = OneGestureForm::speedField;
const QString behavior = OneGestureForm::behaviorField;
const QString sensitivity = OneGestureAdvancedForm::sensitivityField;
const QString motionType = OneGestureAdvancedForm::motionTypeField;

} // namespace

class TestOneGestureForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gestureSaveWritesSpeedAndBehavior();
    void modelWithoutBehaviorIsShownAndSavedAsSimple();
    void failedGestureSaveRestoresTheModel();
    void motionTypeIsStoredForTheCurrentBodyPart();
    void sensitivitySendsItsPresetLists_data();
    void sensitivitySendsItsPresetLists();
    void resetWritesBothGroupsAndKeepsTheValues_data();
    void resetWritesBothGroupsAndKeepsTheValues();
    void resetIsRefusedWhileSaving();
};

void TestOneGestureForms::gestureSaveWritesSpeedAndBehavior()
{
    test::LinkedOne f;
    OneGestureForm form;
    form.setAppState(f.state.get());
    // The fixture starts at 250 ms; setting the speed back to 250 clears hasChanges, so changes
    // are judged against the loaded values, not the edit history.
    QCOMPARE(form.speedText(), QStringLiteral("250 ms"));

    form.setValue(speed, 275);
    QVERIFY(form.hasChanges());
    form.setValue(speed, 250);
    QVERIFY(!form.hasChanges());

    form.setValue(speed, 1500);
    form.setValue(behavior, int(GestureBehavior::multiSwitch));
    QCOMPARE(form.speedText(), QStringLiteral("1500 ms"));
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    QVERIFY(!form.hasChanges());
    QCOMPARE(f.model()->gestureSpeed(), 1500.0);
    QCOMPARE(f.model()->gestureBehavior(), std::optional<GestureBehavior>(GestureBehavior::multiSwitch));
    // One DC write carries TM 1500 and SG "0" for multi-switch, and BP goes along as well.
    const QList<Json> writes = f.writes("DC");
    QCOMPARE(writes.size(), 1);
    QCOMPARE(test::text(writes.first()["TM"]), QStringLiteral("1500"));
    QCOMPARE(test::text(writes.first()["SG"]), QStringLiteral("0"));
    QVERIFY(writes.first().contains("BP"));
}

void TestOneGestureForms::modelWithoutBehaviorIsShownAndSavedAsSimple()
{
    test::LinkedOne f;
    // A model with no behavior shows simple without counting it as a change; saving any other edit
    // then stores simple and sends SG "1".
    f.model()->setGestureBehavior(std::nullopt);
    OneGestureForm form;
    form.setAppState(f.state.get());
    QCOMPARE(form.value(behavior), QVariant(int(GestureBehavior::simple)));
    QVERIFY(!form.hasChanges());

    form.setValue(speed, 300);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    QCOMPARE(f.model()->gestureBehavior(), std::optional<GestureBehavior>(GestureBehavior::simple));
    QCOMPARE(test::text(f.writes("DC").last()["SG"]), QStringLiteral("1"));
}

void TestOneGestureForms::failedGestureSaveRestoresTheModel()
{
    test::LinkedOne f;
    OneGestureForm form;
    form.setAppState(f.state.get());
    const std::optional<GestureBehavior> before = f.model()->gestureBehavior();
    f.settings()->setFault("DC", test::failing());

    form.setValue(speed, 500);
    form.setValue(behavior, int(GestureBehavior::multiSwitch));
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    // The fault on DC keeps the model at the fixture's 250 ms and its earlier behavior.
    QCOMPARE(f.model()->gestureSpeed(), 250.0);
    QCOMPARE(f.model()->gestureBehavior(), before);
    // The user's values stay, so Save is offered again.
    QCOMPARE(form.value(speed).toDouble(), 500.0);
    QVERIFY(form.hasChanges());
}

void TestOneGestureForms::motionTypeIsStoredForTheCurrentBodyPart()
{
    test::LinkedOne f;
    f.model()->setBodyPart(BodyPart::jaw);
    OneGestureAdvancedForm form;
    form.setAppState(f.state.get());
    // With the body part set to jaw, the form reads jaw's motion type; saving rotational stores it
    // for jaw and the test expects ST "2" and BP "4" in the write.
    QCOMPARE(form.value(motionType), QVariant(int(MotionType::linear))); // the jaw's default

    form.setValue(motionType, int(MotionType::rotational));
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    QCOMPARE(f.model()->getMotionType(BodyPart::jaw), MotionType(MotionType::rotational));
    const Json sent = f.writes("DC").last();
    QCOMPARE(test::text(sent["ST"]), QStringLiteral("2"));
    QCOMPARE(test::text(sent["BP"]), QStringLiteral("4"));

    // A failed save puts the jaw's previous choice back.
    f.settings()->setFault("DC", test::failing());
    form.setValue(motionType, int(MotionType::auto_));
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    QCOMPARE(f.model()->getMotionType(BodyPart::jaw), MotionType(MotionType::rotational));
    QVERIFY(form.hasChanges());
}

void TestOneGestureForms::sensitivitySendsItsPresetLists_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("gt");
    // Each preset must send its AT and GT lists, compared as dumped JSON text; the form starts at
    // medium.
    QTest::newRow("High") << int(PresetThreshold::high) << "[0.125,0.025]" << "[110.0,10.0]";
    QTest::newRow("Low") << int(PresetThreshold::low) << "[0.2,0.1]" << "[150.0,50.0]";
}

void TestOneGestureForms::sensitivitySendsItsPresetLists()
{
    QFETCH(int, preset);
    QFETCH(QString, at);
    QFETCH(QString, gt);
    test::LinkedOne f;
    OneGestureAdvancedForm form;
    form.setAppState(f.state.get());
    QCOMPARE(form.value(sensitivity), QVariant(int(PresetThreshold::medium)));
    form.setValue(sensitivity, preset);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    const Json sent = f.writes("DC").last();
    QCOMPARE(QString::fromStdString(sent["AT"].dump()), at);
    QCOMPARE(QString::fromStdString(sent["GT"].dump()), gt);
    // The model's sensitivity index must equal the preset's enum value.
    QCOMPARE(f.model()->gestureSensitivity().index(), preset);
}

void TestOneGestureForms::resetWritesBothGroupsAndKeepsTheValues_data()
{
    // Number of DC writes the fault makes fail: 1 fails the first of the reset's two writes, 2
    // fails both, and either gives Failed.
    QTest::addColumn<int>("failingWrites");
    QTest::addColumn<int>("outcome");
    QTest::newRow("both written") << 0 << int(Outcome::Saved);
    QTest::newRow("first write fails") << 1 << int(Outcome::Failed);
    QTest::newRow("both fail") << 2 << int(Outcome::Failed);
}

void TestOneGestureForms::resetWritesBothGroupsAndKeepsTheValues()
{
    QFETCH(int, failingWrites);
    QFETCH(int, outcome);
    test::LinkedOne f;
    VantorOneModel *model = f.model();
    model->setBodyPart(BodyPart::jaw);
    model->setGestureSpeed(900);
    model->setGestureBehavior(GestureBehavior::multiSwitch);
    model->setGestureSensitivity(PresetThreshold::high);
    model->setMotionType(BodyPart::auto_, MotionType::linear);
    // Both groups are saved once to set a non-default baseline, then the log is cleared so only
    // the reset's writes are counted.
    QVERIFY(test::runAsync(f.state->saveVantorOneGesture()));
    QVERIFY(test::runAsync(f.state->saveVantorOneGestureAdvanced()));
    f.one->clearLog();
    OneGestureAdvancedForm form;
    form.setAppState(f.state.get());
    // An unsaved low preset that the reset must discard.
    form.setValue(sensitivity, int(PresetThreshold::low));
    if (failingWrites > 0)
        f.settings()->setFault("DC", test::failing(failingWrites));

    QCOMPARE(int(test::runAsync(form.resetToDefaults())), outcome);
    if (failingWrites > 0) {
        // The first failed write ends the reset; neither the model nor the
        // screen keeps values the device refused.
        QCOMPARE(f.writes("DC").size(), 1);
        QCOMPARE(model->bodyPart(), BodyPart(BodyPart::jaw));
        QCOMPARE(model->gestureSpeed(), 900.0);
        QCOMPARE(model->gestureSensitivity(), PresetThreshold(PresetThreshold::high));
        QCOMPARE(form.value(sensitivity), QVariant(int(PresetThreshold::high)));
        QVERIFY(!form.hasChanges());
        return;
    }
    // A full reset makes two DC writes and restores body part auto_, 250 ms, motion type auto_,
    // medium and simple, with no pending changes in the form.
    QCOMPARE(f.writes("DC").size(), 2);
    QCOMPARE(model->bodyPart(), BodyPart(BodyPart::auto_));
    QCOMPARE(model->gestureSpeed(), 250.0);
    QCOMPARE(model->getMotionType(BodyPart::auto_), MotionType(MotionType::auto_));
    QCOMPARE(model->gestureSensitivity(), PresetThreshold(PresetThreshold::medium));
    QCOMPARE(model->gestureBehavior(), std::optional<GestureBehavior>(GestureBehavior::simple));
    QCOMPARE(form.value(sensitivity), QVariant(int(PresetThreshold::medium)));
    QCOMPARE(form.value(motionType), QVariant(int(MotionType::auto_)));
    QVERIFY(!form.hasChanges());

    // The gesture screen reads the reset values when it comes back.
    OneGestureForm gesture;
    gesture.setAppState(f.state.get());
    QCOMPARE(gesture.speedText(), QStringLiteral("250 ms"));
    QCOMPARE(gesture.value(behavior), QVariant(int(GestureBehavior::simple)));
}

void TestOneGestureForms::resetIsRefusedWhileSaving()
{
    test::LinkedOne f;
    OneGestureAdvancedForm form;
    form.setAppState(f.state.get());
    form.setValue(sensitivity, int(PresetThreshold::high));
    QCoro::Task<Outcome> saving = form.saveChanges();
    // isSaving is already true before the save is awaited, which is what makes the reset return
    // Refused; only the save's single write follows.
    QVERIFY(form.isSaving());
    QCOMPARE(test::runAsync(form.resetToDefaults()), Outcome::Refused);
    QCOMPARE(test::runAsync(std::move(saving)), Outcome::Saved);
    QCOMPARE(f.model()->gestureSensitivity(), PresetThreshold(PresetThreshold::high));
    QCOMPARE(f.writes("DC").size(), 1);
}

VANTOR_TEST_GUILESS_MAIN(TestOneGestureForms)
#include "tst_one_gesture_forms.moc"
