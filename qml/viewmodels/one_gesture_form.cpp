/*
 * Edits the One's gesture speed and behaviour as a two-field draft over the model and saves them
 * as the gesture group; speedText formats the working speed for display.
 */
#include "one_gesture_form.h"

#include "duration_text.h"

namespace vantor {

namespace {

// An index outside the list, such as -1, falls back to Simple.
GestureBehavior behaviorAt(int index)
{
    return GestureBehavior::values().value(index, GestureBehavior::simple);
}

} // namespace

OneGestureForm::OneGestureForm(QObject *parent) : SettingsDraft(parent)
{
    // 250 is the working speed until the model is read.
    addField(
        speedField, 250.0, [](AppState &state) { return QVariant(state.oneModel()->gestureSpeed()); },
        [](AppState &state, const QVariant &value) { state.oneModel()->setGestureSpeed(value.toDouble()); });
    // The working behaviour is never absent, so a save always gives the model one.
    addField(
        behaviorField, int(GestureBehavior(GestureBehavior::simple).index()),
        [](AppState &state) {
            // A model without a behaviour reads as Simple's index, so the picker always has a
            // valid row.
            return QVariant(state.oneModel()->gestureBehavior().value_or(GestureBehavior::simple).index());
        },
        [](AppState &state, const QVariant &value) { state.oneModel()->setGestureBehavior(behaviorAt(value.toInt())); });
    setSaveOperation([](AppState &state) { return state.saveVantorOneGesture(); });
    setTriedFirst(false, QStringLiteral("gesture settings"));
}

QStringList OneGestureForm::behaviorNames()
{
    QStringList names;
    // Names follow the order of GestureBehavior::values(), so name i matches field value i.
    for (const GestureBehavior &behavior : GestureBehavior::values())
        names.append(behavior.displayName());
    return names;
}

QString OneGestureForm::speedText() const
{
    return DurationText::plain(value(speedField).toDouble());
}

} // namespace vantor
