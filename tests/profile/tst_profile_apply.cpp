/*
 * Tests ProfileWritePlan, which compares a device's current model with a target model that a
 * profile was applied to. It splits the differences into named groups of field changes and writes
 * them group by group to a simulated device behind SimLink. The tests check that a device's own
 * profile plans nothing and that one edited field writes only its group. They check that a failed
 * write stops the apply and reports what was and was not written, and that a hub profile copies to
 * another hub. They also check that a stopped apply never binds a mapped switch to a key the
 * profile did not choose.
 */
#include <algorithm>

#include <QtTest>

#include "model_settings_copy.h"
#include "one_profile.h"
#include "connect_profile.h"
#include "profile_apply.h"
#include "settings_profile.h"
#include "sim_link.h"
#include "vantor_connect_reader.h"
#include "vantor_one_reader.h"
#include "test_suite.h"

using namespace vantor;
using vantor::test::runAsync;
using vantor::test::SimLink;
using Fault = vantor::sim::SimSettingsFault;

// Lets the fault kind be used as a QTest data column.
Q_DECLARE_METATYPE(Fault::Kind)

namespace {

// Drops the device identity, so dumps of two devices can be compared on their settings alone.
Json withoutIdentity(Json profile)
{
    profile.erase("device");
    return profile;
}

// Compact JSON text, so that a failed comparison shows readable values.
QString text(const Json &json) { return QString::fromStdString(json.dump()); }

// The device's settings now, and the model a profile makes of them.
struct OneApply {
    // Simulated One; plan reads its settings into current, and target is current with the profile
    // applied.
    SimLink link{QStringLiteral("Vantor One")};
    VantorOneModel current;
    VantorOneModel target;

    // Copying current into target before the apply keeps the device's values for every field the
    // profile leaves out. The log is cleared last, so a request count taken afterwards sees only
    // what the write sends.
    ProfileWritePlan plan(const Json &profile)
    {
        runAsync(VantorOneReader(link.repository.get()).readAll(&current));
        copySettings(current, target);
        OneProfile::read(profile).applyTo(target);
        link.device->clearLog();
        return ProfileWritePlan::forOne(current, target);
    }

    // Reads the device again into a new model and dumps it, to see what the writes left behind.
    Json reread()
    {
        VantorOneModel model;
        runAsync(VantorOneReader(link.repository.get()).readAll(&model));
        return settingsProfile(model);
    }
};

// Reads a hub into model, which then serves as the current state for planning, and returns the
// hub's dump.
Json dumpOf(SimLink &link, VantorConnectModel &model)
{
    runAsync(VantorConnectReader(link.repository.get()).readAll(&model));
    return settingsProfile(model);
}

// Group names in plan order, used both in checks and in failure messages.
QStringList names(const ProfileWritePlan &plan)
{
    QStringList list;
    for (const auto &group : plan.groups())
        list << group.name;
    return list;
}

} // namespace

class TestProfileApply : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A profile dumped from the device itself leaves target equal to current, so no group is
    // planned, nothing is written and no request is sent. The same holds for a Connect hub.
    void aDevicesOwnProfileChangesNothing()
    {
        OneApply one;
        VantorOneModel read;
        runAsync(VantorOneReader(one.link.repository.get()).readAll(&read));
        const ProfileWritePlan plan = one.plan(settingsProfile(read));
        QVERIFY2(plan.isEmpty(), qPrintable(names(plan).join(", ")));
        QCOMPARE(runAsync(plan.write(one.link.repository.get())).written, QStringList());
        QCOMPARE(one.link.requestCount(), 0);

        SimLink hub(QStringLiteral("Vantor Connect"));
        VantorConnectModel current, target;
        const Json profile = dumpOf(hub, current);
        copySettings(current, target);
        ConnectProfile::read(profile).applyTo(target);
        const ProfileWritePlan connectPlan = ProfileWritePlan::forConnect(current, target);
        QVERIFY2(connectPlan.isEmpty(), qPrintable(names(connectPlan).join(", ")));
    }

    void oneEditedActionWritesItsGroupOnly()
    {
        OneApply one;
        VantorOneModel read;
        runAsync(VantorOneReader(one.link.repository.get()).readAll(&read));
        Json profile = settingsProfile(read);
        // Changes one action of the second Bluetooth output, from Enter to Left Click.
        profile["bluetoothDevices"][1]["actions"]["double"] = "Left Click";
        // Only the group that holds the edited field is planned, with that single field.
        const ProfileWritePlan plan = one.plan(profile);
        QCOMPARE(names(plan), QStringList{"bluetoothDevices[1]"});
        QCOMPARE(plan.groups()[0].fields.size(), 1);
        QCOMPARE(plan.groups()[0].fields[0].path, QStringLiteral("bluetoothDevices[1].actions.double"));
        QCOMPARE(text(plan.groups()[0].fields[0].before), QStringLiteral("\"Enter\""));
        QCOMPARE(text(plan.groups()[0].fields[0].after), QStringLiteral("\"Left Click\""));

        QStringList reported;
        // The callback is told each group's name as that group is written.
        const auto result = runAsync(plan.write(one.link.repository.get(), [&](const QString &g) { reported << g; }));
        QVERIFY(result.ok());
        QCOMPARE(reported, QStringList{"bluetoothDevices[1]"});
        // One changed group costs one request.
        QCOMPARE(one.link.requestCount(), 1);
        // The device now matches the profile in everything but identity.
        QCOMPARE(text(withoutIdentity(one.reread())), text(withoutIdentity(profile)));
    }

    // A write that fails halfway reports what was written and what was not,
    // and nothing after it is sent.
    void aFailedWriteEndsTheApply_data()
    {
        QTest::addColumn<Fault::Kind>("kind");
        QTest::addColumn<QString>("failure");
        QTest::newRow("refused") << Fault::Kind::result << "Invalid parameter (RSLT=8)";
        QTest::newRow("no reply object") << Fault::Kind::nonJson << "the device did not accept the write";
        QTest::newRow("no reply") << Fault::Kind::noReply << "BLE response timeout";
    }

    void aFailedWriteEndsTheApply()
    {
        QFETCH(Fault::Kind, kind);
        QFETCH(QString, failure);
        OneApply one;
        VantorOneModel read;
        runAsync(VantorOneReader(one.link.repository.get()).readAll(&read));
        Json profile = settingsProfile(read);
        // Four edits in four groups, planned in the order gesture, the two Bluetooth outputs, then
        // jack.
        profile["gesture"]["gestureSpeed"] = 400.0;
        profile["bluetoothDevices"][0]["actions"]["single"] = "F5";
        profile["bluetoothDevices"][1]["actions"]["single"] = "F6";
        profile["jack"]["jackShortSwitchDuration"] = 200.0;
        const ProfileWritePlan plan = one.plan(profile);
        QCOMPARE(names(plan), (QStringList{"gesture", "bluetoothDevices[0]", "bluetoothDevices[1]", "jack"}));

        // The fault on OD.BT1 makes the write of bluetoothDevices[1], the third group, fail, so
        // only the first two groups land.
        one.link.settings->setFault("OD.BT1", Fault{kind, 8, -1});
        const auto result = runAsync(plan.write(one.link.repository.get()));
        QVERIFY(!result.ok());
        QCOMPARE(result.written, (QStringList{"gesture", "bluetoothDevices[0]"}));
        QCOMPARE(result.notWritten, (QStringList{"bluetoothDevices[1]", "jack"}));
        // The failure text carries the fault's own message: the device's result, a reply that is
        // not an object, or a timeout.
        QVERIFY2(result.failure.contains(failure), qPrintable(result.failure));
        one.link.settings->clearFaults();
        // The gesture group's 400 reached the device, while the jack duration, planned after the
        // failure, still holds 100.
        QCOMPARE(one.link.settings->state()["DC"]["TM"], 400);
        QCOMPARE(one.link.settings->state()["OD"]["JCK"]["JS"], 100);
    }

    // A profile dumped from one hub, applied to another whose settings
    // differ, makes their dumps equal but for the identity.
    void aHubsProfileCopiesToAnotherHub()
    {
        SimLink source(QStringLiteral("Vantor Connect"));
        VantorConnectModel sourceModel;
        const Json profile = dumpOf(source, sourceModel);

        SimLink other(QStringLiteral("Vantor Connect"));
        Json &state = other.settings->state();
        // Changes one setting in each of several groups of the second hub, so its dump differs
        // from the source's.
        state["H"]["VL"] = 0;
        state["DC"]["T0"]["SL"] = 5;
        state["PR"]["T2"]["RB"] = Json{-45, 45};
        state["M"]["T1"]["TT"] = 2;
        state["OD"]["BT1"]["SP"] = 0;
        state["OD"]["BT0"]["A1"] = 20;
        state["OD"]["BT2"]["CD"] = 300;
        state["OM"]["BT0"] = Json::array();
        state["OM"]["SYS"] = Json::array();

        VantorConnectModel current, target;
        const Json before = dumpOf(other, current);
        QVERIFY(text(withoutIdentity(before)) != text(withoutIdentity(profile)));
        copySettings(current, target);
        ConnectProfile::read(profile).applyTo(target);
        const ProfileWritePlan plan = ProfileWritePlan::forConnect(current, target);
        // Only groups that differ are planned, in the plan's own order and not in the order they
        // were edited here.
        QCOMPARE(names(plan), (QStringList{"hub", "tracers[1].metadata", "tracers[0].gesture", "tracers[2].proportional",
                                           "outputDevices[0].switchKeys", "outputDevices[0].actions",
                                           "outputDevices[3].actions", "outputDevices[1].scrollAndDeadzones",
                                           "outputDevices[2].advanced"}));
        QVERIFY(runAsync(plan.write(other.repository.get())).ok());

        VantorConnectModel after;
        // After the write, the second hub's dump equals the source profile apart from identity.
        QCOMPARE(text(withoutIdentity(dumpOf(other, after))), text(withoutIdentity(profile)));
    }
    // A profile that maps a host's switch 2 anew and gives it another key,
    // while the hub maps switch 2 with its old key: wherever the write stops,
    // every action the hub holds for that host is one it held before or one
    // the profile asked for (never the new mapping on the old key, nor the
    // old mapping on the new key).
    void aStoppedApplyBindsNoMappedSwitchToAnUnchosenKey_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Fault::Kind>("kind");
        QTest::addColumn<QStringList>("written");
        // When the switch keys fail, the unmapping step before them is already written.
        QTest::newRow("keys refused") << "OD.BT0" << Fault::Kind::result << QStringList{"outputDevices[0].actionsBeforeKeys"};
        QTest::newRow("keys unanswered") << "OD.BT0" << Fault::Kind::noReply << QStringList{"outputDevices[0].actionsBeforeKeys"};
        // A refusal on the mappings stops actionsBeforeKeys itself, so nothing at all is written.
        QTest::newRow("mappings refused") << "OM.BT0" << Fault::Kind::result << QStringList{};
    }

    void aStoppedApplyBindsNoMappedSwitchToAnUnchosenKey()
    {
        QFETCH(QString, target);
        QFETCH(Fault::Kind, kind);
        QFETCH(QStringList, written);
        // Builds one mapping entry from a tracer, input, output and counter, with the other fields
        // zero.
        const auto cell = [](int tracer, int input, int output, int counter) {
            return Json{{"IDI", 0}, {"SI", tracer}, {"II", input}, {"OI", output}, {"C", counter}, {"RC", 0}, {"RP", 0}};
        };
        SimLink source(QStringLiteral("Vantor Connect"));
        source.settings->state()["OD"]["BT0"]["A2"] = 11; // "H"
        // The source gets a new key value and two mappings on output 0, so its profile both remaps
        // a switch and changes its key.
        source.settings->state()["OM"]["BT0"] = Json::array({cell(0, 1, 3, 0), cell(1, 30, 22, 0)});
        VantorConnectModel sourceModel;
        const Json profile = dumpOf(source, sourceModel);

        SimLink hub(QStringLiteral("Vantor Connect"));
        VantorConnectModel current, wanted;
        const Json before = dumpOf(hub, current);
        copySettings(current, wanted);
        ConnectProfile::read(profile).applyTo(wanted);
        const ProfileWritePlan plan = ProfileWritePlan::forConnect(current, wanted);
        // Faults the settings key chosen by the row, so the write stops at a different step in
        // each row.
        hub.settings->setFault(target.toStdString(), Fault{kind, 8, -1});
        const auto result = runAsync(plan.write(hub.repository.get()));
        hub.settings->clearFaults();
        QVERIFY(!result.ok());

        VantorConnectModel read;
        const Json after = dumpOf(hub, read);
        // Output 0's action list, so actions can be compared one by one.
        const auto actionsOf = [](const Json &p) {
            Json actions = p["outputDevices"][0]["actions"];
            for (Json &action : actions)
                action.erase("active"); // follows the tracer's mode
            return actions;
        };
        const Json held = actionsOf(before), asked = actionsOf(profile);
        // Each action the hub holds after the stop must be one held before or one asked for; the
        // old key with the new mapping would be neither.
        for (const Json &action : actionsOf(after)) {
            const auto among = [&action](const Json &list) { return std::find(list.begin(), list.end(), action) != list.end(); };
            QVERIFY2(among(held) || among(asked), qPrintable(text(action)));
        }
        // Switch 2 is unmapped before its key changes.
        QCOMPARE(names(plan).mid(0, 3),
                 (QStringList{"outputDevices[0].actionsBeforeKeys", "outputDevices[0].switchKeys", "outputDevices[0].actions"}));
        QCOMPARE(result.written, written);
    }
};

VANTOR_TEST_GUILESS_MAIN(TestProfileApply)
#include "tst_profile_apply.moc"
