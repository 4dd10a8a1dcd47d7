/*
 * Tests reading profiles. parseProfileDocument turns text into JSON or throws ProfileError, and
 * checkProfileHeader tells a One from a Connect. OneProfile::read and ConnectProfile::read check
 * every field and throw a ProfileError whose message begins with the field's path. applyTo writes
 * a read profile into a model, and settingsProfile dumps a model back as a profile. The tests
 * change one field of a good profile at a time, feed texts that are not profiles, round-trip both
 * kinds of model, check rounding to whole numbers, and check that a partial profile changes only
 * what it names.
 */
#include <QtTest>

#include "connect_profile.h"
#include "one_profile.h"
#include "profile_document.h"
#include "profile_error.h"
#include "settings_profile.h"
#include "test_suite.h"

using namespace vantor;

namespace {

// A One with something in every group, as dump prints it.
Json oneBase()
{
    VantorOneModel model;
    model.setGestureBehavior(GestureBehavior::multiSwitch);
    model.setBodyPart(BodyPart::head);
    model.setMotionType(BodyPart::head, MotionType::linear);
    model.setGestureAction(0, QStringLiteral("single"), QStringLiteral("Left Click"));
    model.setGestureAction(1, QStringLiteral("double"), QStringLiteral("Key 0x2D"));
    model.setJackSingleActivation(JackActivation::shortPress);
    // The base is the model's own dump, so every checksEveryField row starts from a profile the
    // reader must accept.
    return settingsProfile(model);
}

// A Connect with a mouse cursor, a switch with its key and a mouse button.
Json connectBase()
{
    VantorConnectModel model;
    ActionConfig cursor;
    cursor.actionName = QStringLiteral("Mouse Cursor");
    cursor.source = QStringLiteral("Tracer A");
    cursor.inputName = QStringLiteral("Joystick");
    cursor.outputIndex = 5;
    cursor.cursorOption = QStringLiteral("Tilt");
    model.addAction(QStringLiteral("bt1"), cursor);
    ActionConfig button;
    button.actionName = QStringLiteral("Switch 1");
    button.source = QStringLiteral("Tracer B");
    button.inputName = QStringLiteral("Single Gesture");
    // 30 and 19 are the indices of Single Gesture and Switch 1; the rows that rename one without
    // changing its index expect a mismatch.
    button.inputIndex = 30;
    button.outputIndex = 19;
    button.keyboardKey = QStringLiteral("B");
    // Counter 40 is the hold time "1 Second", as the hold-time row's message shows.
    button.counter = 40;
    model.addAction(QStringLiteral("bt1"), button);
    {
        // Code 5 in switch slot 0 matches key B on Switch 1; one row changes it to 6 to force a
        // clash.
        VantorConnectModel::KeyboardCodes codes = model.keyboardCodes().value(QStringLiteral("bt1"));
        codes[0] = 5;
        model.setKeyboardCodes(QStringLiteral("bt1"), codes);
    }
    ActionConfig pause;
    pause.actionName = QStringLiteral("Pause/Resume");
    pause.source = QStringLiteral("Tracer B");
    pause.inputName = QStringLiteral("Double Gesture");
    pause.inputIndex = 31;
    pause.outputIndex = 0;
    // Pause/Resume goes on the system output, which accepts system actions only.
    model.addAction(QStringLiteral("system"), pause);
    return settingsProfile(model);
}

// Returns the reader's refusal message, or an empty text when the profile is accepted; the header
// decides which reader checks the rest.
QString refusal(const Json &profile)
{
    try {
        if (checkProfileHeader(profile) == ProfileKind::one)
            OneProfile::read(profile);
        else
            ConnectProfile::read(profile);
    } catch (const ProfileError &e) {
        return e.message();
    }
    return QString();
}

// Row value meaning the member is removed instead of set.
const char *const removeMember = "<remove>";

} // namespace

class TestProfileReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row changes one place of a good profile (a JSON pointer) to a value
    // (JSON text, or removes it) and expects the refusal's message to begin
    // with the given text; an empty message means the profile is accepted.
    void checksEveryField_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");

        const auto one = [](const char *name, const char *pointer, const char *value, const char *message) {
            QTest::newRow(name) << "One" << pointer << value << message;
        };
        // Setting the format to its own value changes nothing, so the base profile itself must
        // pass.
        one("One as dumped", "/format", R"("vantor-profile")", "");
        one("lower-case key", "/bluetoothDevices/0/actions/triple", R"("z")", "");
        one("key by code", "/bluetoothDevices/0/actions/triple", R"("Key 0xFF")", "");
        one("no behaviour", "/gesture/gestureBehavior", "null", "");
        one("identity left out", "/device", removeMember, "");
        one("group left out", "/jack", removeMember, "");
        // 2000.4 rounds to 2000, which is inside 25 to 2000, so it passes.
        one("speed rounds into range", "/gesture/gestureSpeed", "2000.4", "");
        // The identity is not checked against anything; applyTo leaves it alone.
        one("identity of another device", "/device/serialNumber", "5", "");
        one("backup note", "/backup", R"({"reason":"before a reset"})", "");
        one("unknown action", "/bluetoothDevices/1/actions/double", R"("Left Clik")",
            R"(bluetoothDevices[1].actions.double: unknown action "Left Clik")");
        // 0x100 is one more than a byte holds, so it is refused as an unknown action.
        one("key code beyond a byte", "/bluetoothDevices/0/actions/single", R"("Key 0x100")",
            R"(bluetoothDevices[0].actions.single: unknown action "Key 0x100")");
        one("function key without code", "/bluetoothDevices/2/actions/single", R"("F17")",
            R"(bluetoothDevices[2].actions.single: unknown action "F17")");
        one("action not a text", "/bluetoothDevices/0/actions/single", "4",
            "bluetoothDevices[0].actions.single: expected a text, not an integer");
        one("speed out of range", "/gesture/gestureSpeed", "5000", "gesture.gestureSpeed: 5000 is outside 25 to 2000");
        one("speed as text", "/gesture/gestureSpeed", R"("fast")", "gesture.gestureSpeed: expected a number, not a text");
        one("click too short", "/bluetoothDevices/2/singleClickDuration", "10",
            "bluetoothDevices[2].singleClickDuration: 10 is outside 25 to 500");
        one("long switch too short", "/jack/jackLongSwitchDuration", "100", "jack.jackLongSwitchDuration: 100 is outside 500 to 5000");
        // Only the start of the message is compared, up to the list of body parts.
        one("unknown body part", "/gesture/bodyPart", R"("nose")", R"(gesture.bodyPart: unknown body part "nose" (expected "auto", )");
        one("unknown sensitivity", "/gesture/gestureSensitivity", R"("Medium")",
            R"(gesture.gestureSensitivity: unknown sensitivity "Medium" (expected "Low", "Default" or "High"))");
        one("unknown activation", "/jack/jackSingleActivation", R"("Tap")",
            R"(jack.jackSingleActivation: unknown switch activation "Tap" (expected "None", "Short Press" or "Long Press"))");
        one("misspelt field", "/gesture/gestureSped", "300", "gesture.gestureSped: unknown field");
        one("unknown group", "/macros", "{}", "macros: unknown field");
        one("unknown gesture", "/bluetoothDevices/0/actions/quadruple", R"("A")",
            "bluetoothDevices[0].actions.quadruple: unknown field");
        // A fourth element makes the list longer than the three outputs a One has.
        one("four outputs", "/bluetoothDevices/3", "{}", "bluetoothDevices: expected 3 elements, not 4");
        one("output not an object", "/bluetoothDevices/0", "[]", "bluetoothDevices[0]: expected an object, not a list");
        // The base sets head motion to Linear, so a top-level Rotational disagrees with it.
        one("motion type against its body part", "/gesture/motionType", R"("Rotational")",
            R"(gesture.motionType: "Rotational" disagrees with gesture.motionTypes.head "Linear")");
        one("unknown motion type", "/gesture/motionTypes/jaw", R"("Fast")",
            R"(gesture.motionTypes.jaw: unknown motion type "Fast")");
        one("identity not an object", "/device", "7", "device: expected an object, not an integer");
        one("another version", "/version", "2", "version: version 2 is not supported (this program reads version 1)");
        one("version as text", "/version", R"("1")", R"(version: version "1" is not supported)");
        one("not a profile", "/format", R"("settings")", R"(format: the file is not a profile (expected "vantor-profile"))");
        one("no kind", "/kind", removeMember, "kind: missing");
        one("unknown kind", "/kind", R"("Toaster")", R"(kind: unknown device kind "Toaster")");
        // A One's fields read as a Connect; the first field refused is gesture.
        one("a Connect's kind", "/kind", R"("Connect")", "gesture: unknown field");

        const auto connect = [](const char *name, const char *pointer, const char *value, const char *message) {
            QTest::newRow(name) << "Connect" << pointer << value << message;
        };
        connect("Connect as dumped", "/format", R"("vantor-profile")", "");
        connect("hold time alone", "/outputDevices/0/actions/1/counter", removeMember, "");
        // Without indices, the reader takes them from the names.
        connect("indices left out", "/outputDevices/0/actions/1/inputIndex", removeMember, "");
        // A null cursor option is taken from the input; Joystick goes with Tilt.
        connect("cursor option from its input", "/outputDevices/0/actions/0/cursorOption", "null", "");
        connect("system settings are not checked", "/outputDevices/3/singleClickDuration", "1", "");
        connect("unknown action", "/outputDevices/0/actions/1/actionName", R"("Mouse Jump")",
                R"(outputDevices[0].actions[1].actionName: unknown action "Mouse Jump")");
        connect("Bluetooth action on the system output", "/outputDevices/3/actions/0/actionName", R"("Mouse Left Click")",
                R"(outputDevices[3].actions[0].actionName: unknown action "Mouse Left Click" for the system output)");
        connect("system action on a Bluetooth output", "/outputDevices/1/actions",
                R"([{"actionName":"Sleep","source":"Tracer A","inputName":"Single Gesture"}])",
                R"(outputDevices[1].actions[0].actionName: unknown action "Sleep")");
        connect("unknown tracer", "/outputDevices/0/actions/1/source", R"("Tracer D")",
                R"(outputDevices[0].actions[1].source: unknown tracer "Tracer D" (expected "Tracer A", "Tracer B", "Tracer C" or "Controller"))");
        connect("unknown input", "/outputDevices/0/actions/1/inputName", R"("Nod")",
                R"(outputDevices[0].actions[1].inputName: unknown input "Nod")");
        // Only the name changes, so index 30 stays, while Left Tilt Hold is 13.
        connect("input name and index disagree", "/outputDevices/0/actions/1/inputName", R"("Left Tilt Hold")",
                R"(outputDevices[0].actions[1].inputIndex: 30 does not match inputName "Left Tilt Hold" (13))");
        connect("input index out of range", "/outputDevices/0/actions/1/inputIndex", "34",
                "outputDevices[0].actions[1].inputIndex: 34 is outside 0 to 33");
        connect("action name and index disagree", "/outputDevices/0/actions/1/outputIndex", "22",
                R"(outputDevices[0].actions[1].outputIndex: 22 does not match actionName "Switch 1" (19))");
        // 50 is not a hold-time step, whereas 40 is.
        connect("hold time not a step", "/outputDevices/0/actions/1/counter", "50",
                "outputDevices[0].actions[1].counter: 50 is not a hold time");
        connect("hold time and counter disagree", "/outputDevices/0/actions/1/holdTime", R"("2 Seconds")",
                R"(outputDevices[0].actions[1].holdTime: "2 Seconds" does not match counter 40 ("1 Second"))");
        connect("unknown key", "/outputDevices/0/actions/1/keyboardKey", R"("Ctrl")",
                R"(outputDevices[0].actions[1].keyboardKey: unknown key "Ctrl")");
        connect("key on a mouse button", "/outputDevices/1/actions",
                R"([{"actionName":"Mouse Left Click","source":"Tracer B","inputName":"Single Gesture","keyboardKey":"A"}])",
                "outputDevices[1].actions[0].keyboardKey: only a switch sends a key");
        // A second action on switch 1 with key C clashes with B on actions[1].
        connect("two keys on one switch", "/outputDevices/0/actions/2",
                R"({"actionName":"Manual Switch 1","source":"Tracer B","inputName":"Hold & Release","keyboardKey":"C"})",
                R"(outputDevices[0].actions[2].keyboardKey: "C" disagrees with the key of actions[1] on switch 1)");
        connect("key against the switch codes", "/outputDevices/0/keyboardCodes/0", "6",
                R"(outputDevices[0].actions[1].keyboardKey: "B" (code 5) disagrees with keyboardCodes[0] (code 6))");
        connect("code beyond a byte", "/outputDevices/0/keyboardCodes/3", "256",
                "outputDevices[0].keyboardCodes[3]: 256 is outside 0 to 255");
        connect("unknown cursor option", "/outputDevices/0/actions/0/cursorOption", R"("Mouse")",
                R"(outputDevices[0].actions[0].cursorOption: unknown cursor option "Mouse")");
        connect("cursor input against its option", "/outputDevices/0/actions/0/inputName", R"("Pointer")",
                R"(outputDevices[0].actions[0].inputName: "Pointer" does not match cursorOption "Tilt" (expected "Joystick"))");
        connect("cursor with a hold time", "/outputDevices/0/actions/0",
                R"({"actionName":"Mouse Cursor","source":"Tracer A","inputName":"Joystick","counter":40})",
                "outputDevices[0].actions[0].counter: a Mouse Cursor has no hold time");
        connect("cursor option on a switch", "/outputDevices/0/actions/1/cursorOption", R"("Tilt")",
                "outputDevices[0].actions[1].cursorOption: only a Mouse Cursor has a cursor option");
        connect("action without a source", "/outputDevices/0/actions/1/source", removeMember,
                "outputDevices[0].actions[1].source: missing");
        connect("unknown action field", "/outputDevices/0/actions/1/repeat", "true",
                "outputDevices[0].actions[1].repeat: unknown field");
        connect("tracer renamed", "/tracers/2/name", R"("Tracer Z")", R"(tracers[2].name: expected "Tracer C", not "Tracer Z")");
        // Removing the last tracer leaves three of the four required.
        connect("tracers missing", "/tracers/3", removeMember, "tracers: expected 4 elements, not 3");
        connect("outputs reordered", "/outputDevices/1/deviceKey", R"("bt3")", R"(outputDevices[1].deviceKey: expected "bt2", not "bt3")");
        connect("unknown mode", "/tracers/0/mode", R"("Joystick")", R"(tracers[0].mode: unknown tracer mode "Joystick")");
        connect("angle out of range", "/tracers/1/rangeOfMotion/tiltUp", "95", "tracers[1].rangeOfMotion.tiltUp: 95 is outside 2 to 90");
        connect("unknown light", "/hub/feedbackLed", R"("dim")", R"(hub.feedbackLed: unknown light setting "dim")");
        connect("mouse speed out of range", "/hub/mouseSensitivity", "0", "hub.mouseSensitivity: 0 is outside 1 to 15");
        connect("dead zone of one value", "/outputDevices/0/deadzones/xCenter", "[0.5]",
                "outputDevices[0].deadzones.xCenter: expected 2 elements, not 1");
        connect("dead zone beyond the range", "/outputDevices/0/deadzones/yAxis", "1.5",
                "outputDevices[0].deadzones.yAxis: 1.5 is outside 0 to 1");
        connect("scroll as a number", "/outputDevices/2/invertScroll", "1", "outputDevices[2].invertScroll: expected true or false, not an integer");
        // A Connect's fields read as a One; the first field refused is hub.
        connect("a One's kind", "/kind", R"("One")", "hub: unknown field");
    }

    void checksEveryField()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pointer);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Json profile = kind == QLatin1String("One") ? oneBase() : connectBase();
        const Json::json_pointer at(pointer.toStdString());
        // A list member is erased by index, so the last pointer token is parsed as a number; an
        // object member is erased by name.
        if (value == QLatin1String(removeMember) && profile[at.parent_pointer()].is_array())
            profile[at.parent_pointer()].erase(std::stoul(at.back()));
        else if (value == QLatin1String(removeMember))
            profile[at.parent_pointer()].erase(at.back());
        else
            profile[at] = Json::parse(value.toStdString());
        const QString refused = refusal(profile);
        // Refused rows compare only the start of the message, so detail after it may vary.
        if (message.isEmpty())
            QVERIFY2(refused.isEmpty(), qPrintable(refused));
        else
            QVERIFY2(refused.startsWith(message), qPrintable(refused));
    }

    void refusesTextsThatAreNoProfile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        // A document that ends inside an object.
        QTest::newRow("not JSON") << QByteArray("{\"format\": ") << "the file is not JSON";
        QTest::newRow("not UTF-8") << QByteArray("{\"format\": \"\xff\"}") << "the file is not JSON";
        QTest::newRow("a list") << QByteArray("[1, 2]") << "the file is not a profile (not a JSON object)";
        // Deep nesting gets its own message instead of being reported as invalid JSON.
        QTest::newRow("deeply nested") << QByteArray(100000, '[') << "the file is nested deeper than a profile";
        // One byte more than maxProfileTextSize.
        QTest::newRow("too large") << QByteArray(maxProfileTextSize + 1, ' ') << "the file is larger than";
        // Brackets inside a string do not count toward depth, so this text parses and is refused
        // only for its format value.
        QTest::newRow("brackets in texts do not count")
                << QByteArray("{\"format\":\"" + QByteArray(60, '[') + "\"}")
                << R"(format: the file is not a profile)";
    }

    void refusesTextsThatAreNoProfile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        try {
            parseProfileDocument(text);
            // Reaching this line means the text was accepted, so the test fails.
            QFAIL("accepted");
        } catch (const ProfileError &e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
    }

    // A profile builds the model it was made from, settings and all, and
    // leaves the identity of the model it is applied to alone.
    void buildsTheModel()
    {
        VantorOneModel one;
        // Gives the target its own identity first, so the check below can see that the apply
        // leaves it.
        one.applyDeviceInfo(DeviceInfo{.name = QStringLiteral("Mine"), .serialNumber = 42});
        OneProfile::read(oneBase()).applyTo(one);
        Json expected = oneBase();
        Json built = settingsProfile(one);
        // The serial number 42 set before the apply survives it.
        QCOMPARE(built["device"]["serialNumber"], 42);
        expected.erase("device");
        built.erase("device");
        QCOMPARE(QString::fromStdString(built.dump()), QString::fromStdString(expected.dump()));

        VantorConnectModel connect;
        ConnectProfile::read(connectBase()).applyTo(connect);
        // Both models start fresh, so the dumps are compared whole, identity included.
        QCOMPARE(QString::fromStdString(settingsProfile(connect).dump()), QString::fromStdString(connectBase().dump()));
    }

    // A number the device keeps whole reaches the model as the device will
    // keep it (halves away from zero), so that the model never holds a
    // fraction the device does not.
    void roundsAsTheDeviceKeeps_data()
    {
        QTest::addColumn<bool>("connect");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("kept");
        // 250.4 rounds down to 250.
        QTest::newRow("One speed below a half") << false << "/gesture/gestureSpeed" << 250.4 << 250.0;
        // 250.5 is exactly a half and rounds away from zero, to 251.
        QTest::newRow("One speed at a half") << false << "/gesture/gestureSpeed" << 250.5 << 251.0;
        QTest::newRow("One jack duration") << false << "/jack/jackLongSwitchDuration" << 999.6 << 1000.0;
        QTest::newRow("Connect tracer speed") << true << "/tracers/1/gestureSpeed" << 250.4 << 250.0;
        // 99.5 rounds up to 100.
        QTest::newRow("Connect click duration") << true << "/outputDevices/0/singleClickDuration" << 99.5 << 100.0;
    }
    void roundsAsTheDeviceKeeps()
    {
        QFETCH(bool, connect);
        QFETCH(QString, pointer);
        QFETCH(double, value);
        QFETCH(double, kept);
        const Json::json_pointer at(pointer.toStdString());
        Json profile = connect ? connectBase() : oneBase();
        // The pointer must already exist in the base, so each row changes a field the base has.
        QVERIFY(profile.contains(at));
        profile[at] = value;
        Json built;
        if (connect) {
            VantorConnectModel model;
            ConnectProfile::read(profile).applyTo(model);
            built = settingsProfile(model);
        } else {
            VantorOneModel model;
            OneProfile::read(profile).applyTo(model);
            built = settingsProfile(model);
        }
        // The value read back from the model is the rounded one.
        QCOMPARE(built[at].get<double>(), kept);
    }

    // A partial profile changes only what it names; a switch without a key
    // sends the key of its slot.
    void appliesOnlyWhatItNames()
    {
        VantorConnectModel model;
        VantorConnectModel::KeyboardCodes codes = model.keyboardCodes().value(QStringLiteral("bt2"));
        // Slot 2 of bt2 holds code 11 before the apply; the profile names no codes, so the code
        // stays.
        codes[2] = 11;
        model.setKeyboardCodes(QStringLiteral("bt2"), codes);
        // Empty tracer objects and outputs with only a deviceKey name nothing to change in those
        // places.
        const Json profile = Json::parse(R"({"format":"vantor-profile","version":1,"kind":"Connect",
            "tracers":[{},{"mode":"Gesture"},{},{}],
            "outputDevices":[{"deviceKey":"bt1"},
                             {"deviceKey":"bt2","actions":[{"actionName":"Switch 3","source":"Tracer B","inputName":"Single Gesture"}]},
                             {"deviceKey":"bt3"},{"deviceKey":"system"}]})");
        ConnectProfile::read(profile).applyTo(model);
        // Tracer 0 keeps the fresh model's proportional mode; only tracer 1's mode is named.
        QCOMPARE(model.tracers()[0].mode, TracerMode::proportional);
        QCOMPARE(model.tracers()[1].mode, TracerMode::gesture);
        const QList<ActionConfig> &actions = model.getDeviceActions(QStringLiteral("bt2"))->actions;
        QCOMPARE(actions.size(), 1);
        // Indices come from the names: Single Gesture is input 30, and Switch 3 is output 25.
        QCOMPARE(actions[0].inputIndex, 30);
        QCOMPARE(actions[0].outputIndex, 25);
        // No key was given, so the switch takes its slot's code 11, which reads as H.
        QCOMPARE(actions[0].keyboardKey, QStringLiteral("H"));
        // bt1 lists no actions, and the fresh model had none, so its list stays empty.
        QVERIFY(model.getDeviceActions(QStringLiteral("bt1"))->actions.isEmpty());
    }
};

VANTOR_TEST_GUILESS_MAIN(TestProfileReader)
#include "tst_profile_reader.moc"
