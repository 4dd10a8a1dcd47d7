/*
 * Helpers of ActionConfig: a shortened source name, a test for keyboard output names, and whether
 * an action works under a given Tracer mode and gesture processing.
 */
#include "action_config.h"

#include "vconnect_action_switch_input.h"
#include "vconnect_output_actions.h"

namespace vantor {

QString ActionConfig::sourceShort() const
{
    static const QString prefix = QStringLiteral("Tracer ");
    // "Tracer Head" becomes "Head"; other sources stay as they are.
    return source.startsWith(prefix) ? source.mid(prefix.size()) : source;
}

bool ActionConfig::isKeyboardOutputName(const QString &name)
{
    return name.startsWith(QLatin1String("Switch ")) || name.startsWith(QLatin1String("Manual Switch"));
}

bool ActionConfig::isCompatibleWithTracer(TracerMode mode, GestureProcessing processing) const
{
    if (mode == TracerMode::off || mode == TracerMode::bodyReference)
        return false;
    if (actionName == VConnectOutputActions::mouseCursorName)
        return mode == TracerMode::proportional || mode == TracerMode::proportionalAndGesture;
    // The input index is used first, and the display name only when there is no index or the index
    // maps to no input; finding no input means incompatible.
    std::optional<VConnectActionSwitchInput> input;
    if (inputIndex)
        input = VConnectActionSwitchInput::fromRawValue(*inputIndex);
    if (!input)
        input = VConnectActionSwitchInput::fromDisplayName(inputName);
    return input && input->isCompatibleWithTracer(mode, processing);
}

} // namespace vantor
