/*
 * Covers the device-info screens' settings transfer and sharing: exporting a profile and importing
 * an edited copy, restoring the backup a reset left, explaining a file that cannot be applied,
 * refusing resets and updates whose backup cannot be made, and previewing, saving and printing the
 * support report and setup sheet by keyboard. The tests call the actions' invokable methods, such
 * as exportTo, importFrom, saveReportTo and saveSheetTo, directly with paths. BackupStore points
 * at a temporary folder, or at a plain file when folder creation must fail. tabTo, changeLines and
 * toasts read focus, change lines and toast messages from what is shown.
 */
#include <algorithm>
#include <QTemporaryDir>
#include <QTest>

#include "screens_fixture.h"
#include "settings_profile.h"
#include "simulated_settings.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// Tabs forward until the named control has the keyboard focus; false when
// it never comes round.
bool tabTo(test::ScreensFixture &f, const QString &objectName)
{
    // The check runs before each Tab, so a control that already has focus returns true without a
    // key press; after 30 presses the search gives up.
    for (int i = 0; i < 30; ++i) {
        QQuickItem *focused = f.window->activeFocusItem();
        if (focused && focused->objectName() == objectName)
            return true;
        QTest::keyClick(f.window, Qt::Key_Tab);
    }
    return false;
}

// Collects the text of every shown changeLine item, in the order findAll returns them.
QStringList changeLines(const test::ScreensFixture &f)
{
    QStringList lines;
    for (QQuickItem *line : f.findAll(QStringLiteral("changeLine")))
        lines << line->property("text").toString();
    return lines;
}

// The messages of the toasts shown now.
QStringList toasts(const test::ScreensFixture &f)
{
    QStringList messages;
    for (QQuickItem *toast : f.findAll(QStringLiteral("saveToast")))
        messages << toast->property("message").toString();
    return messages;
}

} // namespace

class TestSettingsTransferScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }

    // Import from a file the user picked (the dialog stood in for by the
    // path): the changes in words, Apply by keyboard, the toast, the device written.
    void importShowsTheChangesAndAppliesByKeyboard()
    {
        test::ScreensFixture f;
        QVERIFY(f.ready());
        QTemporaryDir dir;
        // Backups go to a temporary folder, so the single backup counted at the end is this test's
        // own.
        f.state->setBackupStore(BackupStore(dir.filePath(QStringLiteral("backups"))));
        QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
        QTRY_VERIFY(f.find(QStringLiteral("importSettingsButton")));
        QCOMPARE(f.text(QStringLiteral("exportSettingsButton")), QStringLiteral("Export Settings…"));
        QCOMPARE(f.text(QStringLiteral("restoreBackupButton")), QStringLiteral("Restore Backup…"));

        // The device's own profile, exported, with one action changed.
        QQuickItem *actions = f.find(QStringLiteral("settingsTransferActions"));
        const QString file = dir.filePath(QStringLiteral("mine.json"));
        // exportTo is given a file URL string, while importFrom below takes the plain path.
        QMetaObject::invokeMethod(actions, "exportTo", Q_ARG(QVariant, QUrl::fromLocalFile(file).toString()));
        QTRY_VERIFY(toasts(f).contains(QStringLiteral("Settings exported")));
        QFile exported(file);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        Json profile = Json::parse(exported.readAll().toStdString());
        exported.close();
        // The current single action of the first Bluetooth device is kept to build the expected
        // change line.
        const QString before = QString::fromStdString(profile["bluetoothDevices"][0]["actions"]["single"].get<std::string>());
        profile["bluetoothDevices"][0]["actions"]["single"] = "F5";
        QVERIFY(exported.open(QIODevice::WriteOnly | QIODevice::Truncate));
        exported.write(QByteArray::fromStdString(profile.dump(2)));
        exported.close();
        // The count is taken so the test can prove that showing the import's changes writes
        // nothing.
        const qsizetype requestsBefore = f.central->device("Vantor One")->receivedRequests().size();

        QMetaObject::invokeMethod(actions, "importFrom", Q_ARG(QVariant, file));
        QTRY_VERIFY(f.find(QStringLiteral("settingsChangesScreen")));
        // Only the single action was edited, so exactly one line is expected.
        QTRY_COMPARE(changeLines(f), QStringList{QStringLiteral("Single Gesture: %1 → F5").arg(before)});
        QCOMPARE(f.central->device("Vantor One")->receivedRequests().size(), requestsBefore);

        // The button reached by Tab is the one named saveButton, labelled Apply here.
        QVERIFY(tabTo(f, QStringLiteral("saveButton")));
        QCOMPARE(f.window->activeFocusItem()->property("text").toString(), QStringLiteral("Apply"));
        QTest::keyClick(f.window, Qt::Key_Space);
        QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/device-info"));
        QTRY_VERIFY(toasts(f).contains(QStringLiteral("Settings saved successfully")));
        QCOMPARE(f.state->oneModel()->bluetoothDevices().at(0).actions.singleAction, QStringLiteral("F5"));
        // Applying the import must have left exactly one backup, listed under "One" and the
        // device's serial number.
        QCOMPARE(f.state->backupStore().list(QStringLiteral("One"), f.state->oneModel()->serialNumber()).size(), 1);
    }

    // A reset leaves a backup, and "Restore Backup…" brings the settings back.
    void restoreBringsBackWhatAResetChanged()
    {
        test::ScreensFixture f;
        QVERIFY(f.ready());
        QTemporaryDir dir;
        f.state->setBackupStore(BackupStore(dir.path()));
        QVERIFY(f.open(QStringLiteral("Vantor Connect"), QStringLiteral("/vconnect/device-info")));
        // Mute is saved first so that the reset changes it and leaves a backup holding Mute.
        f.state->connectModel()->setVolumeLevel(VolumeLevel(VolumeLevel::mute));
        QVERIFY(test::runAsync(f.state->saveVantorConnectHubSettings()));
        QVERIFY(test::runAsync(f.state->resetVantorConnectDeviceSettings()));
        QVERIFY(f.state->connectModel()->volumeLevel() != VolumeLevel(VolumeLevel::mute));

        QTRY_VERIFY(f.find(QStringLiteral("restoreBackupButton")));
        f.click(f.find(QStringLiteral("restoreBackupButton")));
        QTRY_VERIFY(f.find(QStringLiteral("settingsBackupsScreen")));
        // Exactly one backup row is expected, the one the reset made.
        QTRY_COMPARE(f.findAll(QStringLiteral("backupRow")).size(), 1);
        QQuickItem *row = f.find(QStringLiteral("backupRow"));
        QCOMPARE(row->property("value").toString(), QStringLiteral("Before a device reset"));
        row->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window, Qt::Key_Return);
        QTRY_VERIFY(f.find(QStringLiteral("settingsChangesScreen")));
        // Contains is used because the restore may list other changed fields besides the volume.
        QTRY_VERIFY(changeLines(f).contains(QStringLiteral("Volume Level: Medium → Mute")));

        f.click(f.find(QStringLiteral("saveButton")));
        QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vconnect/device-info"));
        QTRY_VERIFY(toasts(f).contains(QStringLiteral("Settings saved successfully")));
        QCOMPARE(f.state->connectModel()->volumeLevel(), std::optional<VolumeLevel>(VolumeLevel(VolumeLevel::mute)));
    }

    // A file the app cannot take is explained, and nothing can be applied.
    void aRefusedFileIsExplained()
    {
        test::ScreensFixture f;
        QVERIFY(f.ready());
        QTemporaryDir dir;
        QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
        QTRY_VERIFY(f.find(QStringLiteral("settingsTransferActions")));
        QFile file(dir.filePath(QStringLiteral("bad.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A profile whose kind is Connect, offered to a One.
        file.write(R"({"format":"vantor-profile","version":1,"kind":"Connect"})");
        file.close();
        QMetaObject::invokeMethod(f.find(QStringLiteral("settingsTransferActions")), "importFrom",
                                  Q_ARG(QVariant, file.fileName()));
        QTRY_VERIFY(f.find(QStringLiteral("settingsChangesScreen")));
        QCOMPARE(f.text(QStringLiteral("changesRefusal")),
                 QStringLiteral("kind: a profile of a Connect cannot be applied to Vantor One, a One"));
        QVERIFY(!f.find(QStringLiteral("applyBar"))); // only shown items are found
        f.click(f.find(QStringLiteral("changesCancelButton")));
        QTRY_COMPARE(f.router->currentLocation(), QStringLiteral("/vone/device-info"));
    }

    // A reset or an update whose backup cannot be saved does not start, and says why.
    void anOperationWithoutBackupSaysWhy_data()
    {
        // Each row gives the device, the route, the button that starts the operation and the label
        // of its confirm action.
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("confirm");
        QTest::newRow("device reset") << "Vantor One" << "/vone/device-info" << "resetButton" << "Reset";
        QTest::newRow("firmware update") << "Vantor One" << "/vone/device-info" << "firmwareButton" << "Update";
        QTest::newRow("output reset") << "Vantor Connect" << "/vconnect/action-advanced?deviceKey=bt1" << "resetButton"
                                      << "Reset";
        QTest::newRow("tracer reset") << "Vantor Connect" << "/vconnect/tracer-advanced/Tracer A"
                                      << "capture_reset_button" << "Reset";
        QTest::newRow("One output reset") << "Vantor One" << "/vone/bt-advanced?deviceNumber=1" << "resetButton"
                                          << "Reset";
        QTest::newRow("One gesture reset") << "Vantor One" << "/vone/gesture-advanced" << "resetButton" << "Reset";
        QTest::newRow("One jack reset") << "Vantor One" << "/vone/jack-advanced" << "resetButton" << "Reset";
    }

    void anOperationWithoutBackupSaysWhy()
    {
        QFETCH(QString, device);
        QFETCH(QString, location);
        QFETCH(QString, button);
        QFETCH(QString, confirm);
        test::ScreensFixture f;
        QVERIFY(f.ready());
        QTemporaryDir dir;
        // A plain file at the store's path means the backup folder cannot be created there.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.state->setBackupStore(BackupStore(blocker.fileName()));
        QVERIFY(f.open(device, location));
        QTRY_VERIFY(f.find(button));
        f.find(button)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window, Qt::Key_Return);
        QTRY_VERIFY(f.dialogAction(confirm));
        sim::SimulatedDevice *linked = f.central->device(device);
        // Counts taken just before confirming, so anything the operation writes afterwards would
        // show.
        const qsizetype packetsBefore = linked->writtenPackets().size();
        const qsizetype requestsBefore = linked->receivedRequests().size();
        f.click(f.dialogAction(confirm));

        QTRY_COMPARE(f.dialogTitles(), QStringList{"Settings Not Backed Up"});
        QVERIFY2(f.text(QStringLiteral("dialogMessage")).startsWith(QStringLiteral("Cannot create the backup folder")),
                 qPrintable(f.text(QStringLiteral("dialogMessage"))));
        // The message starts with the reason and ends with the assurance that nothing changed.
        QVERIFY(f.text(QStringLiteral("dialogMessage")).endsWith(QStringLiteral("Nothing was changed.")));
        QVERIFY(!f.state->firmwareUpdateManager()->isUpdating());
        QCOMPARE(linked->writtenPackets().size(), packetsBefore);
        // Neither packets nor requests may have reached the device, and no firmware update may be
        // running.
        QCOMPARE(linked->receivedRequests().size(), requestsBefore);
    }

    // The sharing actions show the whole text in a dialog that holds the
    // keyboard: Tab reaches the text and the actions only, Escape closes it
    // and the focus goes back to the button; only then is it saved.
    void sharingShowsTheTextFirstAndKeepsTheFocus_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("route");
        QTest::newRow("One") << "Vantor One" << "/vone/device-info";
        QTest::newRow("Connect") << "Vantor Connect" << "/vconnect/device-info";
    }
    void sharingShowsTheTextFirstAndKeepsTheFocus()
    {
        QFETCH(QString, device);
        QFETCH(QString, route);
        test::ScreensFixture f;
        QVERIFY(f.ready());
        QVERIFY(f.open(device, route));
        QTRY_VERIFY(f.find(QStringLiteral("saveSupportReportButton")));
        QCOMPARE(f.text(QStringLiteral("printSetupSheetButton")), QStringLiteral("Print Setup Sheet"));
        QCOMPARE(f.text(QStringLiteral("copySupportReportButton")), QStringLiteral("Copy Support Report"));
        for (const char *name : {"printSetupSheetButton", "saveSupportReportButton", "copySupportReportButton"}) {
            QQuickItem *button = f.find(QString::fromLatin1(name));
            // Each sharing button must be at least 44 by 44.
            QVERIFY(button->height() >= 44 && button->width() >= 44);
        }

        QVERIFY(tabTo(f, QStringLiteral("saveSupportReportButton")));
        // The button is remembered so focus can be checked to return to it after Escape.
        QQuickItem *button = f.window->activeFocusItem();
        QTest::keyClick(f.window, Qt::Key_Space);
        QQuickItem *actions = f.find(QStringLiteral("deviceSharingActions"));
        QTRY_VERIFY(actions->property("previewDialog").value<QObject *>());
        QQuickItem *text = f.find(QStringLiteral("previewText"));
        QVERIFY(text);
        QVERIFY(text->property("text").toString().startsWith(QStringLiteral("Vantor Setup support report")));
        // Opening the preview moves focus onto one of the dialog's actions.
        QTRY_COMPARE(f.window->activeFocusItem()->objectName(), QStringLiteral("dialogAction"));
        // Tab goes round inside the dialog: its actions and the text, never the screen below.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(f.window, Qt::Key_Tab);
            const QString focused = f.window->activeFocusItem()->objectName();
            QVERIFY2(focused == QLatin1String("dialogAction") || focused == QLatin1String("previewText"), qPrintable(focused));
        }
        // Down goes a line further, and that line is spoken (an empty one as "blank").
        text->forceActiveFocus(Qt::TabFocusReason);
        text->setProperty("cursorPosition", 0);
        const QStringList lines = text->property("text").toString().split(QLatin1Char('\n'));
        for (int line = 1; line <= 3; ++line) {
            QTest::keyClick(f.window, Qt::Key_Down);
            // Each line is expected trimmed, and a blank line is expected as the word "blank".
            const QString expected = lines.at(line).trimmed().isEmpty() ? QStringLiteral("blank") : lines.at(line).trimmed();
            const auto said = [&f, &expected] {
                const QList<QQuickItem *> all = f.findAll(QStringLiteral("announcement"));
                return std::any_of(all.begin(), all.end(),
                                   [&expected](QQuickItem *item) { return item->property("message").toString() == expected; });
            };
            QTRY_VERIFY2(said(), qPrintable(expected));
        }
        QTest::keyClick(f.window, Qt::Key_Escape);
        QTRY_VERIFY(!actions->property("previewDialog").value<QObject *>());
        QTRY_COMPARE(f.window->activeFocusItem(), button);

        // What is saved is what was shown.
        QMetaObject::invokeMethod(actions, "showReport", Q_ARG(QVariant, false));
        QTRY_VERIFY(actions->property("previewDialog").value<QObject *>());
        const QString shown = f.find(QStringLiteral("previewText"))->property("text").toString();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("report.txt"));
        // The dialog is closed with answerEscape before the save is started.
        QMetaObject::invokeMethod(actions->property("previewDialog").value<QObject *>(), "answerEscape");
        QMetaObject::invokeMethod(actions, "saveReportTo", Q_ARG(QVariant, QUrl::fromLocalFile(file).toString()));
        QTRY_VERIFY(toasts(f).contains(QStringLiteral("Support report saved")));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file, read as UTF-8, must equal the preview text exactly.
        QCOMPARE(QString::fromUtf8(saved.readAll()), shown);

        // The sheet, saved as PDF from its dialog.
        QMetaObject::invokeMethod(actions, "showSheet");
        QTRY_VERIFY(actions->property("previewDialog").value<QObject *>());
        // The sheet's text starts with "Setup Sheet: " followed by the device name.
        QVERIFY(f.find(QStringLiteral("previewText"))->property("text").toString().startsWith(QStringLiteral("Setup Sheet: ") + device));
        QMetaObject::invokeMethod(actions->property("previewDialog").value<QObject *>(), "answerEscape");
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        // saveSheetTo takes a plain path; a non-empty file is all that is checked of the PDF.
        QMetaObject::invokeMethod(actions, "saveSheetTo", Q_ARG(QVariant, pdf));
        QTRY_VERIFY(toasts(f).contains(QStringLiteral("Setup sheet saved")));
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

VANTOR_TEST_MAIN(TestSettingsTransferScreens)
#include "tst_settings_transfer_screens.moc"
