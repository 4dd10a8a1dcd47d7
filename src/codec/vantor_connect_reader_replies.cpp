// What the Connect reader does with each reply: plain functions without any
// waiting, so that they can be tested and fuzzed on their own.
#include "vantor_connect_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "codec_logging.h"
#include "connect_wire_keys.h"
#include "device_name_text.h"
#include "reply_fields.h"
#include "vconnect_action_switch_input.h"
#include "vconnect_keyboard_action.h"
#include "vconnect_mouse_cursor_option.h"
#include "vconnect_output_actions.h"

namespace vantor {

namespace {

// The item object of a reply ({group: {item: {...}}}), or nothing.
const Json *replyItem(const std::optional<Json> &reply, const char *group, const std::string &item)
{
    // A missing reply, group or item gives nothing, and so does an item that is not an object.
    if (!reply)
        return nullptr;
    const Json *g = ReplyFields::object(*reply, group);
    return g ? ReplyFields::object(*g, item.c_str()) : nullptr;
}

QString pathOf(const char *group, const std::string &item)
{
    // ("DC", "T0") gives "DC.T0", which is used in debug lines and TypeError paths.
    return QLatin1String(group) + u'.' + QString::fromStdString(item);
}

// Name of the tracer at a position, "Tracer A" when there is none.
QString tracerNameAt(const VantorConnectModel &model, qint64 index)
{
    // A negative or too-large index, including a defaulted missing SI beyond the list, falls back
    // to the default name.
    if (index < 0 || index >= model.tracers().size())
        return QStringLiteral("Tracer A");
    return model.tracers().at(index).name;
}

// The integer members of one mapping cell; each is absent when missing.
struct Cell {
    std::optional<qint64> si, ii, oi, c;
};

Cell readCell(const Json &cell, const QString &path)
{
    // Any of the four members that is present but not a JSON integer throws TypeError here.
    const ReplyFields fields(cell, path);
    return {fields.integer("SI"), fields.integer("II"), fields.integer("OI"), fields.integer("C")};
}

// Magnitudes of the first two elements of a limit pair such as [-35, 40].
std::optional<std::pair<double, double>> limits(const ReplyFields &fields, const char *key)
{
    // Fewer than two elements gives nothing, and extra elements are ignored. A non-numeric first
    // or second element throws TypeError, and [-35, 40] gives (35, 40).
    const Json *list = fields.list(key);
    if (!list || list->size() < 2)
        return std::nullopt;
    return std::pair{std::abs(fields.numberAt(*list, 0, key)), std::abs(fields.numberAt(*list, 1, key))};
}

// Only the numeric elements count; nothing when fewer than two remain.
std::optional<QList<double>> centerPair(const ReplyFields &fields, const char *key)
{
    // Unlike limits, non-numeric elements are skipped rather than rejected: [0.1, "x", 0.2] gives
    // {0.1, 0.2}.
    const Json *list = fields.list(key);
    if (!list)
        return std::nullopt;
    QList<double> numbers;
    for (const Json &element : *list) {
        if (element.is_number())
            numbers.append(element.get<double>());
    }
    if (numbers.size() < 2)
        return std::nullopt;
    return QList<double>{numbers[0], numbers[1]};
}

} // namespace

const char *VantorConnectReader::groupKey(TracerGroup which)
{
    // Any value other than metadata or gesture gives "PR".
    return which == TracerGroup::metadata ? "M" : which == TracerGroup::gesture ? "DC" : "PR";
}

void VantorConnectReader::applyHubSettings(VantorConnectModel *model, const std::optional<Json> &reply)
{
    const Json *h = reply ? ReplyFields::object(*reply, "H") : nullptr;
    if (!h)
        return;
    // A missing or null VL keeps the current volume.
    if (const auto vl = ReplyFields(*h, QStringLiteral("H")).integer("VL"))
        model->setVolumeLevel(VolumeLevel::fromRawValue(*vl));
    // A light setting the app does not know (another value or type) stays
    // unknown: it is neither shown nor written as on or off.
    const auto fl = h->find("FL");
    const bool known = fl != h->end() && fl->is_number_integer() && (*fl == 0 || *fl == 1);
    // A missing FL also sets the light to unknown. This differs from the other members here, which
    // keep their value when absent.
    model->setFeedbackLed(known ? std::optional(FeedbackLed::fromRawValue(fl->get<qint64>())) : std::nullopt);
}

void VantorConnectReader::applyTracerGroup(VantorConnectModel *model, TracerGroup which, int i, const std::optional<Json> &reply)
{
    const char *group = groupKey(which);
    const std::string key = tracerWireKey(i);
    const Json *item = replyItem(reply, group, key);
    // The index is checked against the tracer count at the time of applying, and an out-of-range
    // tracer is treated like a missing item.
    if (!item || i < 0 || i >= model->tracers().size()) {
        qCDebug(lcCodec).noquote() << "read: no" << pathOf(group, key);
        return;
    }
    const ReplyFields fields(*item, pathOf(group, key));
    // The changes go to a copy, which is written back once through setTracer.
    TracerConfig tracer = model->tracers().at(i);

    // Every member is checked before the record changes.
    switch (which) {
    case TracerGroup::metadata: {
        // All members are read before any assignment, so a TypeError thrown while reading leaves
        // both the copy and the model untouched.
        const auto tt = fields.integer("TT");
        const auto tl = fields.integer("TL");
        if (tt)
            tracer.mode = TracerMode::fromRawValue(*tt);
        if (tl) {
            // fromIndex may reject the value, and a rejected TL keeps the old location.
            if (const auto location = TracerLocation::fromIndex(*tl))
                tracer.location = *location;
        }
        break;
    }
    case TracerGroup::gesture: {
        const auto sl = fields.integer("SL");
        const auto tm = fields.number("TM");
        const auto st = fields.integer("ST");
        const auto gp = fields.integer("GP");
        std::optional<PresetThreshold> preset;
        if (const Json *at = fields.list("AT"); at && at->size() >= 2) {
            const double v = fields.numberAt(*at, 0, "AT");
            // Only the first element chooses the preset, though at least two are required: 0.2
            // gives low, 0.15 gives medium and 0.1 gives high.
            preset = v >= 0.175 ? PresetThreshold::low : v >= 0.137 ? PresetThreshold::medium : PresetThreshold::high;
        }
        if (sl) {
            if (const auto level = SensitivityLevel::fromIndex(*sl))
                tracer.sensitivity = *level;
        }
        if (tm)
            tracer.gestureSpeed = *tm;
        if (st)
            tracer.motionType = MotionType::fromDeviceValue(*st);
        // GP outside 0 to 2 keeps the current setting.
        if (gp && *gp >= 0 && *gp <= 2)
            tracer.gestureProcessing = GestureProcessing::fromRawValue(*gp);
        if (preset)
            tracer.presetThreshold = *preset;
        break;
    }
    case TracerGroup::proportional: {
        const auto pb = limits(fields, "PB");
        const auto rb = limits(fields, "RB");
        const auto yb = limits(fields, "YB");
        // PB fills tilt up and down, RB fills left and right, and YB fills the two yaw limits.
        // Each takes magnitudes in the order the hub lists them.
        if (pb)
            std::tie(tracer.rangeOfMotion.tiltUp, tracer.rangeOfMotion.tiltDown) = *pb;
        if (rb)
            std::tie(tracer.rangeOfMotion.tiltLeft, tracer.rangeOfMotion.tiltRight) = *rb;
        if (yb)
            std::tie(tracer.rangeOfMotion.yawNegative, tracer.rangeOfMotion.yawPositive) = *yb;
        break;
    }
    }
    model->setTracer(i, tracer);
}

void VantorConnectReader::applyOutputDevice(VantorConnectModel *model, int i, const std::optional<Json> &reply)
{
    // An out-of-range index returns without a debug line.
    if (i < 0 || i >= VantorConnectModel::bluetoothDeviceKeys.size())
        return;
    const QString deviceKey = VantorConnectModel::bluetoothDeviceKeys[i];
    const std::string key = *connectWireKey(deviceKey);
    const Json *item = replyItem(reply, "OD", key);
    const OutputDeviceConfig *current = model->getDeviceActions(deviceKey);
    // A key the model holds no configuration for is skipped like a missing item.
    if (!item || !current) {
        qCDebug(lcCodec).noquote() << "read: no" << pathOf("OD", key);
        return;
    }
    const ReplyFields fields(*item, pathOf("OD", key));

    // Every member is read before anything changes, so a TypeError leaves the model as it was.
    const auto dn = fields.text("DN");
    const auto sp = fields.integer("SP");
    const auto xc = centerPair(fields, "XC");
    const auto yc = centerPair(fields, "YC");
    const auto xa = fields.number("XA");
    const auto ya = fields.number("YA");
    // The hub-wide values travel in the first output's record only.
    std::optional<qint64> ms, ss, os;
    // For the other outputs, MS, SS and OS are neither read nor type-checked, even when present.
    if (i == 0) {
        ms = fields.integer("MS");
        ss = fields.integer("SS");
        os = fields.integer("OS");
    }
    const auto cd = fields.integer("CD");
    const auto dd = fields.integer("DD");
    const auto kd = fields.integer("KD");
    VantorConnectModel::KeyboardCodes codes;
    // Codes always gets six entries, one per slot A1 to A6, with missing slots as nothing. This
    // lets mappings index it by switch slot.
    for (const char *slot : {"A1", "A2", "A3", "A4", "A5", "A6"}) {
        const auto code = fields.integer(slot);
        codes.append(code ? std::optional<int>(int(*code)) : std::nullopt);
    }

    OutputDeviceConfig record = *current;
    OutputDeviceConfig *output = &record;
    // An empty DN keeps the old name.
    if (dn && !dn->isEmpty())
        output->name = decodeDeviceNameText(*dn);
    // Only 1 turns inverted scrolling on, and any other integer turns it off.
    if (sp)
        output->invertScroll = *sp == 1;
    if (xc)
        output->deadzones.xCenter = *xc;
    if (yc)
        output->deadzones.yCenter = *yc;
    if (xa)
        output->deadzones.xAxis = *xa;
    if (ya)
        output->deadzones.yAxis = *ya;
    if (cd)
        output->singleClickDuration = double(*cd);
    if (dd)
        output->doubleClickDuration = double(*dd);
    if (kd)
        output->keypressDuration = double(*kd);
    model->setOutputDevice(deviceKey, record);
    // The stored codes are replaced as a whole on each read, even when every slot is missing.
    model->setKeyboardCodes(deviceKey, codes);
    // These notify; the record above is complete before listeners run.
    if (ms)
        model->setMouseSensitivity(double(*ms));
    if (ss)
        model->setScrollSensitivity(double(*ss));
    if (os)
        model->setOperatingSystem(OperatingSystem::fromDeviceValue(*os));
}

void VantorConnectReader::applyOutputMapping(VantorConnectModel *model, const QString &deviceKey, const std::optional<Json> &reply)
{
    const auto wireKey = connectWireKey(deviceKey);
    if (!wireKey)
        return;
    const std::string key = *wireKey;
    const Json *om = reply ? ReplyFields::object(*reply, "OM") : nullptr;
    const auto entry = om ? om->find(key) : Json::const_iterator();
    // A missing OM group, missing entry, non-list entry or unknown output keeps the existing
    // actions.
    if (!om || entry == om->end() || !entry->is_array() || !model->getDeviceActions(deviceKey)) {
        qCDebug(lcCodec).noquote() << "read: no" << pathOf("OM", key);
        return;
    }

    QList<Json> cells;
    // Non-object elements are dropped first, so the cell numbers in error paths count object cells
    // only.
    for (const Json &element : *entry) {
        if (element.is_object())
            cells.append(element);
    }
    const bool isSystem = deviceKey == VantorConnectModel::systemDeviceKey;
    QList<ActionConfig> actions;
    // The system output never gets cursor actions, so all its cells go through the plain loop
    // below.
    if (!isSystem)
        actions = _claimMouseCursorCells(cells, *model);

    // value() gives an empty list when no codes are stored, so the keyboard key then stays unset.
    const VantorConnectModel::KeyboardCodes codes = model->keyboardCodes().value(deviceKey);
    for (qsizetype n = 0; n < cells.size(); ++n) {
        const Cell cell = readCell(cells[n], QStringLiteral("OM.%1[%2]").arg(QString::fromStdString(key)).arg(n));
        // Missing members count as 0, so a cell holding only OI maps tracer 0's input 0 to that
        // output.
        const qint64 si = cell.si.value_or(0);
        const qint64 ii = cell.ii.value_or(0);
        const qint64 oi = cell.oi.value_or(0);
        const qint64 c = cell.c.value_or(0);
        const auto name = isSystem ? VConnectOutputActions::systemName(oi) : VConnectOutputActions::bluetoothName(oi);
        // A cell with an output index unknown for this kind of output is dropped without a
        // message.
        if (!name)
            continue;
        ActionConfig action;
        action.actionName = *name;
        action.source = tracerNameAt(*model, si);
        const auto input = VConnectActionSwitchInput::fromRawValue(ii);
        // An unknown input shows as "Single Gesture", but inputIndex keeps the raw number, which
        // is written back as received.
        action.inputName = input ? input->displayName() : QStringLiteral("Single Gesture");
        // A key name is given only when the output uses a switch slot within the list that holds a
        // code.
        if (const auto slot = VConnectOutputActions::switchSlot(oi); slot && *slot < codes.size() && codes[*slot])
            action.keyboardKey = VConnectKeyboardAction::nameForCode(*codes[*slot]);
        action.inputIndex = int(ii);
        action.outputIndex = int(oi);
        action.counter = int(c);
        actions.append(action);
    }
    // The actions list is replaced as a whole: cursor actions come first, then the remaining cells
    // in their order.
    OutputDeviceConfig output = *model->getDeviceActions(deviceKey);
    output.actions = actions;
    model->setOutputDevice(deviceKey, output);
}

QList<ActionConfig> VantorConnectReader::_claimMouseCursorCells(QList<Json> &cells, const VantorConnectModel &model)
{
    // Read every cell first: a member of the wrong type fails the whole list.
    QList<Cell> read;
    // A single bad member fails the whole mapping before any cell is claimed.
    for (qsizetype n = 0; n < cells.size(); ++n)
        read.append(readCell(cells[n], QStringLiteral("OM cell %1").arg(n)));

    // Groups by tracer index, in the order each index first occurs.
    QList<qint64> order;
    // std::map iterates in key order, so order keeps the order of first appearance that the loop
    // below follows.
    std::map<qint64, QList<qsizetype>> groups;
    for (qsizetype n = 0; n < read.size(); ++n) {
        const qint64 si = read[n].si.value_or(0);
        if (!groups.count(si))
            order.append(si);
        groups[si].append(n);
    }

    QList<ActionConfig> actions;
    QSet<QString> sourcesWithCursor;
    std::set<qsizetype, std::greater<>> claimed;
    for (const qint64 si : order) {
        const QList<qsizetype> &members = groups[si];
        // An II or OI that is missing never matches here, whereas a missing SI counts as tracer 0.
        // Of several matching cells, the first in reply order is taken.
        const auto find = [&](qint64 ii, qint64 oi) -> std::optional<qsizetype> {
            for (qsizetype n : members) {
                if (read[n].ii == ii && read[n].oi == oi)
                    return n;
            }
            return std::nullopt;
        };
        // A cursor group needs the pairs (II 0, OI 2) and (II 1, OI 3). Tilt adds (0, 0) and (1,
        // 1), while gyro adds (5, 4) and (4, 5), and tilt wins when both are complete.
        const auto a = find(0, 2), b = find(1, 3);
        if (!a || !b)
            continue;
        const auto c = find(0, 0), d = find(1, 1), e = find(5, 4), f = find(4, 5);
        std::optional<VConnectMouseCursorOption> option;
        std::array<qsizetype, 4> group{};
        if (c && d) {
            option = VConnectMouseCursorOption::tilt;
            group = {*a, *b, *c, *d};
        } else if (e && f) {
            option = VConnectMouseCursorOption::gyro;
            group = {*a, *b, *e, *f};
        } else {
            continue;
        }
        const QString source = tracerNameAt(model, si);
        // Indices that resolve to the same name, such as two out-of-range indices both giving
        // "Tracer A", claim only one cursor between them.
        if (sourcesWithCursor.contains(source))
            continue;
        sourcesWithCursor.insert(source);
        claimed.insert(group.begin(), group.end());

        ActionConfig action;
        action.actionName = VConnectOutputActions::mouseCursorName;
        action.source = source;
        action.inputName = option->displayName();
        action.outputIndex = VConnectOutputActions::mouseCursorId;
        action.counter = 0;
        action.cursorOption = option->storageToken();
        actions.append(action);
    }
    // Indices come in descending order, so each removal leaves the lower indices valid. Claimed
    // {1, 3, 4, 5} removes cells 5, 4, 3, then 1.
    for (qsizetype n : claimed)
        cells.removeAt(n);
    return actions;
}

} // namespace vantor
