/*
 * Maps each of the 34 switch-input ids to a display name and an optional gesture and direction
 * through one table indexed by id. From those rows it builds the lookups, the tracer-compatibility
 * rules and the choice of an offered input. Every accessor goes through entry(id()), so the rows
 * must stay in the order of the Value enum. matchingUserOption reads only gesture() and
 * direction(), so it relies on how the table pairs ids with gestures and directions.
 */
#include "vconnect_action_switch_input.h"

#include <algorithm>

namespace vantor {

namespace {

using Gesture = VConnectSwitchInputGesture;
using Direction = VConnectSwitchInputDirection;

// One table row; an absent gesture marks a proportional input, and an absent direction marks a
// proportional or discrete one.
struct InputEntry {
    const char *displayName;
    std::optional<Gesture> gesture;
    std::optional<Direction> direction;
};

// Returns the row for id without a range check, so id must lie in 0 to count - 1; ids from a
// constructed value or from values() always do.
const InputEntry &entry(int id)
{
    // Rows follow the Value enum: the x pair maps to tiltRight and tiltLeft, the y pair to
    // tiltDown and tiltUp, and the z pair to pointLeft and pointRight; the discrete hold uses
    // holdAndRelease, not hold.
    static const InputEntry table[VConnectActionSwitchInput::count] = {
        {"X Proportional", {}, {}},
        {"Y Proportional", {}, {}},
        {"Z Proportional", {}, {}},
        {"Left Right Tilt (Gyro)", {}, {}},
        {"Up Down Tilt (Gyro)", {}, {}},
        {"Left Right Look (Gyro)", {}, {}},
        {"Right Tilt Single Gesture", Gesture::single, Direction::tiltRight},
        {"Right Tilt Double Gesture", Gesture::doubleGesture, Direction::tiltRight},
        {"Right Tilt Triple Gesture", Gesture::triple, Direction::tiltRight},
        {"Right Tilt Hold", Gesture::hold, Direction::tiltRight},
        {"Left Tilt Single Gesture", Gesture::single, Direction::tiltLeft},
        {"Left Tilt Double Gesture", Gesture::doubleGesture, Direction::tiltLeft},
        {"Left Tilt Triple Gesture", Gesture::triple, Direction::tiltLeft},
        {"Left Tilt Hold", Gesture::hold, Direction::tiltLeft},
        {"Down Tilt Single Gesture", Gesture::single, Direction::tiltDown},
        {"Down Tilt Double Gesture", Gesture::doubleGesture, Direction::tiltDown},
        {"Down Tilt Triple Gesture", Gesture::triple, Direction::tiltDown},
        {"Down Tilt Hold", Gesture::hold, Direction::tiltDown},
        {"Up Tilt Single Gesture", Gesture::single, Direction::tiltUp},
        {"Up Tilt Double Gesture", Gesture::doubleGesture, Direction::tiltUp},
        {"Up Tilt Triple Gesture", Gesture::triple, Direction::tiltUp},
        {"Up Tilt Hold", Gesture::hold, Direction::tiltUp},
        {"Left Look Single Gesture", Gesture::single, Direction::pointLeft},
        {"Left Look Double Gesture", Gesture::doubleGesture, Direction::pointLeft},
        {"Left Look Triple Gesture", Gesture::triple, Direction::pointLeft},
        {"Left Look Hold", Gesture::hold, Direction::pointLeft},
        {"Right Look Single Gesture", Gesture::single, Direction::pointRight},
        {"Right Look Double Gesture", Gesture::doubleGesture, Direction::pointRight},
        {"Right Look Triple Gesture", Gesture::triple, Direction::pointRight},
        {"Right Look Hold", Gesture::hold, Direction::pointRight},
        {"Single Gesture", Gesture::single, {}},
        {"Double Gesture", Gesture::doubleGesture, {}},
        {"Triple Gesture", Gesture::triple, {}},
        {"Hold & Release", Gesture::holdAndRelease, {}},
    };
    return table[id];
}

} // namespace

QString VConnectActionSwitchInput::displayName() const
{
    return QString::fromLatin1(entry(id()).displayName);
}

std::optional<VConnectSwitchInputGesture> VConnectActionSwitchInput::gesture() const
{
    return entry(id()).gesture;
}

std::optional<VConnectSwitchInputDirection> VConnectActionSwitchInput::direction() const
{
    return entry(id()).direction;
}

bool VConnectActionSwitchInput::isCompatibleWithTracer(TracerMode mode, GestureProcessing processing) const
{
    // Proportional inputs (ids 0 to 5) are rejected by every branch, since they are neither axis
    // holds nor listed discrete values.
    switch (mode.value()) {
    case TracerMode::off:
    case TracerMode::bodyReference:
        return false;
    case TracerMode::proportionalAndGesture:
        // Axis holds fall on every fourth id from xPosSingleAction; for example,
        // xNegMomentaryAction is 13, and (13 - 6) % 4 is 3.
        if (isAxisHold())
            return true;
        return isAxisGesture() && processing == GestureProcessing::multi;
    case TracerMode::gesture:
        // In gesture mode only the four discrete inputs are producible; axis inputs fall to
        // default.
        switch (m_value) {
        case discreteSingleAction:
            return processing == GestureProcessing::simple || processing == GestureProcessing::multi;
        case discreteDoubleAction:
        case discreteTripleAction:
            return processing == GestureProcessing::multi;
        case discreteMomentaryAction:
            return processing == GestureProcessing::pressHold;
        default:
            return false;
        }
    case TracerMode::proportional:
        return isAxisHold();
    }
    // Reached only for a mode value that none of the cases lists.
    return false;
}

QList<VConnectActionSwitchInput> VConnectActionSwitchInput::values()
{
    QList<VConnectActionSwitchInput> all;
    all.reserve(count);
    for (int i = 0; i < count; ++i)
        all.append(VConnectActionSwitchInput(Value(i)));
    return all;
}

std::optional<VConnectActionSwitchInput> VConnectActionSwitchInput::fromRawValue(qint64 id)
{
    // Ids outside 0 to 33 give nothing, which keeps the later table index in range.
    if (id < 0 || id >= count)
        return std::nullopt;
    return VConnectActionSwitchInput(Value(id));
}

std::optional<VConnectActionSwitchInput> VConnectActionSwitchInput::fromDisplayName(const QString &name)
{
    for (int i = 0; i < count; ++i) {
        // Exact, case-sensitive comparison; all table names are distinct, so at most one id
        // matches.
        if (name == QLatin1String(entry(i).displayName))
            return VConnectActionSwitchInput(Value(i));
    }
    return std::nullopt;
}

std::optional<VConnectActionSwitchInput> VConnectActionSwitchInput::matchingUserOption(
        std::optional<VConnectSwitchInputDirection> direction, VConnectSwitchInputGesture gesture,
        const QList<VConnectActionSwitchInput> &options)
{
    QList<VConnectActionSwitchInput> sameGesture;
    for (const VConnectActionSwitchInput &option : options) {
        // Comparing an optional gesture with a plain one means proportional options, which have no
        // gesture, never match.
        if (option.gesture() == gesture)
            sameGesture.append(option);
    }
    if (sameGesture.isEmpty())
        return std::nullopt;

    QList<VConnectSwitchInputDirection> directions;
    for (const VConnectActionSwitchInput &option : sameGesture) {
        if (const auto d = option.direction(); d && !directions.contains(*d))
            directions.append(*d);
    }
    // Options without a direction, such as the discrete inputs, leave nothing to choose, so the
    // first option with the gesture wins.
    if (directions.isEmpty())
        return sameGesture.first();
    // Sorting uses the enum order tiltLeft, tiltRight, tiltUp, tiltDown, pointLeft, pointRight, so
    // the fallback is the earliest of these that is offered.
    std::sort(directions.begin(), directions.end());

    // Example: with xPosSingleAction (tiltRight) and xNegSingleAction (tiltLeft) offered and
    // tiltUp requested, tiltUp is absent, so tiltLeft is chosen and xNegSingleAction is returned.
    const VConnectSwitchInputDirection chosen =
            direction && directions.contains(*direction) ? *direction : directions.first();
    for (const VConnectActionSwitchInput &option : sameGesture) {
        if (option.direction() == chosen)
            return option;
    }
    return sameGesture.first();
}

} // namespace vantor
