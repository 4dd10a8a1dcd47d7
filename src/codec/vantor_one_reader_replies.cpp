// What the One reader does with each reply: plain functions without any
// waiting, so that they can be tested and fuzzed on their own.
#include "vantor_one_reader.h"

#include <array>

#include "action_codes.h"
#include "device_name_text.h"
#include "hid_key_names.h"
#include "reply_fields.h"

namespace vantor {

namespace {

// A first accelerometer / gyroscope threshold to the preset it is nearest.
PresetThreshold classify(double value, double lowFrom, double mediumFrom)
{
    // Thresholds fall as sensitivity rises: with accelerometer bounds 0.175 and 0.135, 0.2 gives
    // low, 0.15 medium and 0.1 high.
    return value >= lowFrom ? PresetThreshold::low : value >= mediumFrom ? PresetThreshold::medium : PresetThreshold::high;
}

} // namespace

void VantorOneReader::applyGestureSettings(VantorOneModel *model, const std::optional<Json> &reply)
{
    if (!reply)
        return;
    // A reply without a DC object leaves the model unchanged.
    const Json *group = ReplyFields::object(*reply, "DC");
    if (!group)
        return;
    const ReplyFields dc(*group, QStringLiteral("DC"));

    // Check every member before touching the model, so a type error leaves the group whole.
    const auto bp = dc.integer("BP");
    const auto tm = dc.number("TM");
    const auto st = dc.integer("ST");
    std::optional<PresetThreshold> sensitivity;
    // Only the first entry of each list decides; the second is read just to check its type. GT is
    // consulted only when AT has two or more entries, and disagreement falls back to medium: AT[0]
    // 0.2 is low, GT[0] 120 is medium, so medium is stored.
    if (const Json *at = dc.list("AT"); at && at->size() >= 2) {
        const double a = dc.numberAt(*at, 0, "AT");
        dc.numberAt(*at, 1, "AT");
        sensitivity = classify(a, 0.175, 0.135);
        if (const Json *gt = dc.list("GT"); gt && gt->size() >= 2) {
            const double g = dc.numberAt(*gt, 0, "GT");
            dc.numberAt(*gt, 1, "GT");
            if (classify(g, 137.5, 117.5) != *sensitivity)
                sensitivity = PresetThreshold::medium;
        }
    }
    const auto sg = dc.integer("SG");

    // Body part is applied before motion type because setMotionType is keyed by model->bodyPart(),
    // so the reported type lands on the newly reported body part. An index BodyPart doesn't know
    // is ignored.
    if (bp) {
        if (const auto bodyPart = BodyPart::fromIndex(*bp))
            model->setBodyPart(*bodyPart);
    }
    if (tm)
        model->setGestureSpeed(*tm);
    if (st)
        model->setMotionType(model->bodyPart(), MotionType::fromDeviceValue(*st));
    if (sensitivity)
        model->setGestureSensitivity(*sensitivity);
    if (sg)
        model->setGestureBehavior(GestureBehavior::fromBleValue(*sg));
}

void VantorOneReader::applyBtActions(VantorOneModel *model, int deviceIndex, const std::optional<Json> &reply)
{
    // No reply, or an index outside the model's list, leaves the record untouched.
    if (!reply || deviceIndex < 0 || deviceIndex >= model->bluetoothDevices().size())
        return;
    const std::string key = "BT" + std::to_string(deviceIndex);
    const Json *od = ReplyFields::object(*reply, "OD");
    const Json *item = od ? ReplyFields::object(*od, key.c_str()) : nullptr;
    if (!item)
        return;
    const ReplyFields bt(*item, QStringLiteral("OD.") + QString::fromStdString(key));

    // Check every member before touching the record, so a type error leaves it whole.
    const std::optional<QString> dn = bt.text("DN");
    std::optional<GestureActions> actions;
    // Names are built only when AT has three or more entries; a position missing from MA or KY
    // passes no value and resolveAction falls back to 0.
    if (const Json *at = bt.list("AT"); at && at->size() >= 3) {
        const Json *ma = bt.list("MA");
        const Json *ky = bt.list("KY");
        QString names[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const qint64 type = bt.integerAt(*at, k, "AT");
            const std::optional<qint64> mouse = ma && ma->size() > k ? std::optional(bt.integerAt(*ma, k, "MA")) : std::nullopt;
            const std::optional<qint64> code = ky && ky->size() > k ? std::optional(bt.integerAt(*ky, k, "KY")) : std::nullopt;
            names[k] = resolveAction(type, mouse, code);
        }
        actions = GestureActions{names[0], names[1], names[2]};
    }
    const auto cd = bt.integer("CD");
    const auto dd = bt.integer("DD");
    const auto kd = bt.integer("KD");

    // The record is copied, changed field by field and stored with a single setBluetoothDevice
    // call; an empty DN keeps the old name.
    BluetoothDeviceConfig device = model->bluetoothDevices().at(deviceIndex);
    if (dn && !dn->isEmpty())
        device.name = decodeDeviceNameText(*dn);
    if (actions)
        device.actions = *actions;
    if (cd)
        device.singleClickDuration = double(*cd);
    if (dd)
        device.doubleClickDuration = double(*dd);
    if (kd)
        device.keystrokeDuration = double(*kd);
    model->setBluetoothDevice(deviceIndex, device);
}

void VantorOneReader::applyJackSettings(VantorOneModel *model, const std::optional<Json> &reply)
{
    if (!reply)
        return;
    const Json *od = ReplyFields::object(*reply, "OD");
    const Json *item = od ? ReplyFields::object(*od, "JCK") : nullptr;
    if (!item)
        return;
    const ReplyFields jack(*item, QStringLiteral("OD.JCK"));

    // Fewer than three AT entries leaves all three activations as they were, since they are only
    // set together.
    std::optional<std::array<JackActivation, 3>> activations;
    if (const Json *at = jack.list("AT"); at && at->size() >= 3) {
        activations = {JackActivation::fromDeviceValue(jack.integerAt(*at, 0, "AT")),
                       JackActivation::fromDeviceValue(jack.integerAt(*at, 1, "AT")),
                       JackActivation::fromDeviceValue(jack.integerAt(*at, 2, "AT"))};
    }
    const auto js = jack.integer("JS");
    const auto jl = jack.integer("JL");

    if (activations) {
        model->setJackSingleActivation((*activations)[0]);
        model->setJackDoubleActivation((*activations)[1]);
        model->setJackTripleActivation((*activations)[2]);
    }
    if (js)
        model->setJackShortSwitchDuration(double(*js));
    if (jl)
        model->setJackLongSwitchDuration(double(*jl));
}

QString VantorOneReader::resolveAction(qint64 actionType, std::optional<qint64> mouseAction, std::optional<qint64> keyCode)
{
    if (actionType == 1) {
        const qint64 index = mouseAction.value_or(0);
        const QStringList &names = mouseActionNames();
        // A missing mouse index counts as 0, and one outside the names list, such as -1, gives the
        // first name.
        return index >= 0 && index < names.size() ? names[index] : names.first();
    }
    if (actionType == 2)
        return keyActionName(keyCode.value_or(0));
    // Any action type other than 1 or 2 resolves to "None".
    return QStringLiteral("None");
}

QString VantorOneReader::keyActionName(qint64 keyCode)
{
    if (const auto name = hidKeyName(keyCode))
        return *name;
    // Unnamed codes fall back to upper-case hex, so 255 becomes "Key 0xFF".
    return QStringLiteral("Key 0x") + QString::number(keyCode, 16).toUpper();
}

} // namespace vantor
