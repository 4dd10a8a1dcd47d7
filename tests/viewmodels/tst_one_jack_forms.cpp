/*
 * Tests the one-jack viewmodels against a linked simulated device: how durations are shown as
 * text, which gesture rows each gesture behavior lists, and the selection and advanced forms that
 * edit the jack activations and switch durations. Each form is bound to a test::LinkedOne's app
 * state and edited through setValue with the field keys below. Saves and resets are coroutine
 * tasks driven to completion by test::runAsync. Device writes are read back with f.writes for
 * group OD, key JCK. setFault on OD.JCK makes those writes fail, so each test can check whether
 * the model and the form roll back or keep the user's edits.
 */
#include <QTest>

#include "duration_text.h"
#include "linked_one.h"
#include "one_jack_actions.h"
#include "one_jack_advanced_form.h"
#include "one_jack_selection_form.h"
#include "test_suite.h"

using namespace vantor;
using Outcome = SettingsDraft::SaveOutcome;

namespace {

// The field keys come from the forms themselves, so these tests keep working if the keys used by
// setValue and value are renamed.
const QString activation = OneJackSelectionForm::activationField;
const QString shortDuration = OneJackAdvancedForm::shortField;
const QString longDuration = OneJackAdvancedForm::longField;

} // namespace

class TestOneJackForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void durationTexts_data();
    void durationTexts();
    void gestureRowsFollowTheBehavior_data();
    void gestureRowsFollowTheBehavior();
    void selectionSavesTheWholeJackGroup();
    void selectionOutsideTheGesturesChangesNothing();
    void failedSelectionSaveRestoresTheModel();
    void durationsSavedAndRestoredOnFailure();
    void resetKeepsItsValuesWhenTheWriteFails_data();
    void resetKeepsItsValuesWhenTheWriteFails();
    void resetIsRefusedWhileSaving();
};

void TestOneJackForms::durationTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("plain");
    QTest::newRow("1000") << 1000.0 << "1,000 ms" << "1000 ms";
    QTest::newRow("500") << 500.0 << "500 ms" << "500 ms";
    // Rounding happens before grouping: 999.6 becomes 1000 and so gains a separator. The 12.5 row
    // shows that halves round away from zero, to 13, and not to the even 12.
    QTest::newRow("999.6 rounds up past a group") << 999.6 << "1,000 ms" << "1000 ms";
    QTest::newRow("999.4") << 999.4 << "999 ms" << "999 ms";
    QTest::newRow("half away from zero") << 12.5 << "13 ms" << "13 ms";
    QTest::newRow("4500") << 4500.0 << "4,500 ms" << "4500 ms";
    QTest::newRow("a million") << 1234567.0 << "1,234,567 ms" << "1234567 ms";
}

void TestOneJackForms::durationTexts()
{
    QFETCH(double, value);
    QFETCH(QString, grouped);
    QFETCH(QString, plain);
    QCOMPARE(DurationText::grouped(value), grouped);
    QCOMPARE(DurationText::plain(value), plain);
}

void TestOneJackForms::gestureRowsFollowTheBehavior_data()
{
    QTest::addColumn<int>("behavior"); // -1: none
    QTest::addColumn<QStringList>("titles");
    const QStringList single{"Single Gesture"};
    QTest::newRow("simple") << int(GestureBehavior::simple) << single;
    QTest::newRow("none") << -1 << single;
    QTest::newRow("press and hold") << int(GestureBehavior::pressAndHold) << single;
    QTest::newRow("multi-switch") << int(GestureBehavior::multiSwitch)
                                  << QStringList{"Single Gesture", "Double Gesture", "Triple Gesture"};
}

void TestOneJackForms::gestureRowsFollowTheBehavior()
{
    QFETCH(int, behavior);
    QFETCH(QStringList, titles);
    VantorOneModel model;
    // With -1 the behavior setter is never called, so this row checks the model's default
    // behavior, which also shows a single row.
    if (behavior >= 0)
        model.setGestureBehavior(GestureBehavior::values().at(behavior));
    // The single and double activations are set so the text of the first and second rows can be
    // checked; the triple is left at its default, which the rows show as None.
    model.setJackSingleActivation(JackActivation::shortPress);
    model.setJackDoubleActivation(JackActivation::longPress);
    const QList<JackGestureEntry> rows = jackGestureEntries(model);
    QStringList shown;
    for (const JackGestureEntry &row : rows)
        shown.append(row.title);
    QCOMPARE(shown, titles);
    QCOMPARE(rows.first().activation, QStringLiteral("Short Press"));
    QCOMPARE(rows.first().route, QStringLiteral("/vone/jack-action-select/0"));
    // Only the multi-switch row yields three entries; each route ends with the gesture index, 0 to
    // 2.
    if (rows.size() == 3) {
        QCOMPARE(rows.at(1).activation, QStringLiteral("Long Press"));
        QCOMPARE(rows.at(2).activation, QStringLiteral("None"));
        QCOMPARE(rows.at(2).route, QStringLiteral("/vone/jack-action-select/2"));
    }
}

void TestOneJackForms::selectionSavesTheWholeJackGroup()
{
    test::LinkedOne f;
    f.model()->setJackSingleActivation(JackActivation::shortPress);
    f.model()->setJackTripleActivation(JackActivation::none);
    // These durations are not touched by the selection form, yet they must appear in its write,
    // because a save sends the whole JCK group.
    f.model()->setJackShortSwitchDuration(150);
    f.model()->setJackLongSwitchDuration(2500);
    OneJackSelectionForm form;
    form.setAppState(f.state.get());
    form.setGestureIndex(1);
    QCOMPARE(form.title(), QStringLiteral("Double Gesture"));
    // The form starts from the model's current activation for gesture 1, stored as the
    // activation's index.
    QCOMPARE(form.value(activation), QVariant(f.model()->jackDoubleActivation().index()));

    form.setValue(activation, int(JackActivation::longPress));
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    QVERIFY(!form.hasChanges());
    QCOMPARE(f.model()->jackDoubleActivation(), JackActivation(JackActivation::longPress));
    // There is exactly one write. AT lists the single, double and triple activations in that
    // order, as set above with double now longPress; JS and JL carry 150 and 2500 unchanged.
    const QList<Json> writes = f.writes("OD", "JCK");
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().dump(), std::string(R"({"AT":[1,2,0],"JS":150,"JL":2500})"));
}

void TestOneJackForms::selectionOutsideTheGesturesChangesNothing()
{
    VantorOneModel model;
    model.setJackSingleActivation(JackActivation::longPress);
    // Index 7 is past the three gestures: currentActivation falls back to the single activation
    // and jackGestureTitle(7) to Single Gesture, while setActivation with 3 or -1 changes none of
    // them.
    QCOMPARE(OneJackSelectionForm::currentActivation(model, 7), JackActivation(JackActivation::longPress));
    OneJackSelectionForm::setActivation(model, 3, JackActivation::shortPress);
    OneJackSelectionForm::setActivation(model, -1, JackActivation::shortPress);
    QCOMPARE(model.jackSingleActivation(), JackActivation(JackActivation::longPress));
    QCOMPARE(model.jackDoubleActivation(), JackActivation(JackActivation::none));
    QCOMPARE(model.jackTripleActivation(), JackActivation(JackActivation::none));
    QCOMPARE(jackGestureTitle(7), QStringLiteral("Single Gesture"));
    QCOMPARE(jackGestureTitle(2), QStringLiteral("Triple Gesture"));
}

void TestOneJackForms::failedSelectionSaveRestoresTheModel()
{
    test::LinkedOne f;
    OneJackSelectionForm form;
    form.setGestureIndex(2);
    form.setAppState(f.state.get());
    const JackActivation before = f.model()->jackTripleActivation();
    // An activation different from the current one is chosen, so the edit is a real change
    // whatever the device starts with.
    const int chosen = before == JackActivation(JackActivation::shortPress) ? JackActivation::longPress
                                                                            : JackActivation::shortPress;
    // From here every write to OD.JCK fails.
    f.settings()->setFault("OD.JCK", test::failing());
    form.setValue(activation, chosen);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    // On failure the model is put back to its value from before, but the form keeps the chosen
    // value and still reports changes, so the save can be tried again.
    QCOMPARE(f.model()->jackTripleActivation(), before);
    QCOMPARE(form.value(activation), QVariant(chosen));
    QVERIFY(form.hasChanges());
}

void TestOneJackForms::durationsSavedAndRestoredOnFailure()
{
    test::LinkedOne f;
    OneJackAdvancedForm form;
    form.setAppState(f.state.get());
    // The linked device starts at 1000 ms long and 100 ms short, and both are shown as grouped
    // text.
    QCOMPARE(form.longText(), QStringLiteral("1,000 ms"));
    QCOMPARE(form.shortText(), QStringLiteral("100 ms"));

    form.setValue(shortDuration, 475);
    form.setValue(longDuration, 4500);
    QCOMPARE(form.longText(), QStringLiteral("4,500 ms"));
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Saved);
    const Json sent = f.writes("OD", "JCK").last();
    QCOMPARE(test::text(sent["JS"]), QStringLiteral("475"));
    QCOMPARE(test::text(sent["JL"]), QStringLiteral("4500"));
    QVERIFY(sent.contains("AT")); // the activations travel in the same group

    f.settings()->setFault("OD.JCK", test::failing());
    form.setValue(longDuration, 500);
    QCOMPARE(test::runAsync(form.saveChanges()), Outcome::Failed);
    // After the failed save the model keeps the last saved 4500, while the form keeps the unsaved
    // 500.
    QCOMPARE(f.model()->jackLongSwitchDuration(), 4500.0);
    QCOMPARE(form.value(longDuration).toDouble(), 500.0);
    QVERIFY(form.hasChanges());
}

void TestOneJackForms::resetKeepsItsValuesWhenTheWriteFails_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("written") << false;
    QTest::newRow("write fails") << true;
}

void TestOneJackForms::resetKeepsItsValuesWhenTheWriteFails()
{
    QFETCH(bool, fails);
    test::LinkedOne f;
    VantorOneModel *model = f.model();
    model->setJackSingleActivation(JackActivation::none);
    model->setJackDoubleActivation(JackActivation::longPress);
    model->setJackTripleActivation(JackActivation::shortPress);
    model->setJackShortSwitchDuration(300);
    model->setJackLongSwitchDuration(3000);
    // The values are saved to the device before the reset. clearLog then empties the log, so the
    // write counts below cover only later writes, the refused one included.
    QVERIFY(test::runAsync(f.state->saveVantorOneJackActions()));
    f.one->clearLog();
    OneJackAdvancedForm form;
    form.setAppState(f.state.get());
    // This is an unsaved edit that the reset drops whether or not the write succeeds.
    form.setValue(shortDuration, 200);
    if (fails)
        f.settings()->setFault("OD.JCK", test::failing());

    QCOMPARE(test::runAsync(form.resetToDefaults()), fails ? Outcome::Failed : Outcome::Saved);
    if (fails) {
        // Neither the model nor the screen keeps values the device refused.
        QCOMPARE(model->jackDoubleActivation(), JackActivation(JackActivation::longPress));
        QCOMPARE(model->jackShortSwitchDuration(), 300.0);
        QCOMPARE(form.value(shortDuration).toDouble(), 300.0);
        QCOMPARE(form.value(longDuration).toDouble(), 3000.0);
        QVERIFY(!form.hasChanges());
        // The refused reset write is still logged once.
        QCOMPARE(f.writes("OD", "JCK").size(), 1);
        return;
    }
    QCOMPARE(model->jackSingleActivation(), JackActivation(JackActivation::shortPress));
    QCOMPARE(model->jackDoubleActivation(), JackActivation(JackActivation::none));
    QCOMPARE(model->jackTripleActivation(), JackActivation(JackActivation::none));
    QCOMPARE(model->jackShortSwitchDuration(), 100.0);
    QCOMPARE(model->jackLongSwitchDuration(), 1000.0);
    QCOMPARE(form.value(shortDuration).toDouble(), 100.0);
    QCOMPARE(form.value(longDuration).toDouble(), 1000.0);
    QVERIFY(!form.hasChanges());
    const QList<Json> writes = f.writes("OD", "JCK");
    QCOMPARE(writes.size(), 1);
    // The defaults as sent: only the single gesture has an activation, with durations 100 and
    // 1000.
    QCOMPARE(writes.first().dump(), std::string(R"({"AT":[1,0,0],"JS":100,"JL":1000})"));
}

void TestOneJackForms::resetIsRefusedWhileSaving()
{
    test::LinkedOne f;
    OneJackAdvancedForm form;
    form.setAppState(f.state.get());
    form.setValue(longDuration, 3000);
    // The save is started but not awaited, so it is still running when the reset is asked for.
    QCoro::Task<Outcome> saving = form.saveChanges();
    // The reset is refused while the save runs. Awaiting the save afterwards completes it with
    // 3000, and only that one write reaches the device.
    QCOMPARE(test::runAsync(form.resetToDefaults()), Outcome::Refused);
    QCOMPARE(test::runAsync(std::move(saving)), Outcome::Saved);
    QCOMPARE(f.model()->jackLongSwitchDuration(), 3000.0);
    QCOMPARE(f.writes("OD", "JCK").size(), 1);
}

VANTOR_TEST_GUILESS_MAIN(TestOneJackForms)
#include "tst_one_jack_forms.moc"
