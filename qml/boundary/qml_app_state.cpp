/*
 * Each QML-callable operation wraps the matching AppState coroutine and turns it, through _forQml,
 * into a QmlTask with a false fallback and the operation's own name. Connecting, refreshing and
 * loading are passed straight on. Every save and reset is first handed to runInWriteTurn as a
 * lambda, so the AppState call is made when runInWriteTurn invokes it, not directly by this
 * method. Vantor One writes pass false as runInWriteTurn's first argument and Vantor Connect
 * writes pass true. Of the writes shown, only the Vantor One device reset also runs through the
 * settings trial.
 */
#include "qml_app_state.h"

namespace vantor::qml {

QCoro::QmlTask QmlAppState::connectToDevice(const QString &name)
{
    // The string given to _forQml is the method's own name, so the task is handed to toQmlTask
    // under the same name QML called it by.
    return _forQml(AppState::connectToDevice(name), "connectToDevice");
}

QCoro::QmlTask QmlAppState::refreshDevices()
{
    return _forQml(AppState::refreshDevices(), "refreshDevices");
}

QCoro::QmlTask QmlAppState::refreshDevicesOnRequest()
{
    // Exposed apart from refreshDevices because AppState offers the two as separate coroutines;
    // neither is changed here.
    return _forQml(AppState::refreshDevicesOnRequest(), "refreshDevicesOnRequest");
}

QCoro::QmlTask QmlAppState::loadVantorOneInfo()
{
    return _forQml(AppState::loadVantorOneInfo(), "loadVantorOneInfo");
}

QCoro::QmlTask QmlAppState::loadVantorConnectInfo()
{
    return _forQml(AppState::loadVantorConnectInfo(), "loadVantorConnectInfo");
}

QCoro::QmlTask QmlAppState::refreshVantorOneDeviceInfo()
{
    return _forQml(AppState::refreshVantorOneDeviceInfo(), "refreshVantorOneDeviceInfo");
}

QCoro::QmlTask QmlAppState::loadVantorOneSettings()
{
    return _forQml(AppState::loadVantorOneSettings(), "loadVantorOneSettings");
}

QCoro::QmlTask QmlAppState::loadVantorConnectSettings()
{
    return _forQml(AppState::loadVantorConnectSettings(), "loadVantorConnectSettings");
}

QCoro::QmlTask QmlAppState::saveVantorOneGesture()
{
    // The lambda is handed over rather than the result of the call, so
    // AppState::saveVantorOneGesture runs only when runInWriteTurn invokes it.
    return _forQml(runInWriteTurn(false, [this] { return AppState::saveVantorOneGesture(); }), "saveVantorOneGesture");
}

QCoro::QmlTask QmlAppState::saveVantorOneGestureAdvanced()
{
    return _forQml(runInWriteTurn(false, [this] { return AppState::saveVantorOneGestureAdvanced(); }), "saveVantorOneGestureAdvanced");
}

QCoro::QmlTask QmlAppState::saveVantorOneBtActions(int outputIndex)
{
    // outputIndex is captured by value, so the lambda still holds the index QML passed if it runs
    // after this method has returned.
    return _forQml(runInWriteTurn(false, [this, outputIndex] { return AppState::saveVantorOneBtActions(outputIndex); }), "saveVantorOneBtActions");
}

QCoro::QmlTask QmlAppState::saveVantorOneBtAdvanced(int outputIndex)
{
    return _forQml(runInWriteTurn(false, [this, outputIndex] { return AppState::saveVantorOneBtAdvanced(outputIndex); }), "saveVantorOneBtAdvanced");
}

QCoro::QmlTask QmlAppState::saveVantorOneJackActions()
{
    return _forQml(runInWriteTurn(false, [this] { return AppState::saveVantorOneJackActions(); }), "saveVantorOneJackActions");
}

QCoro::QmlTask QmlAppState::saveVantorOneJackDurations()
{
    return _forQml(runInWriteTurn(false, [this] { return AppState::saveVantorOneJackDurations(); }), "saveVantorOneJackDurations");
}

QCoro::QmlTask QmlAppState::resetVantorOneDeviceSettings()
{
    // Tried first: it changes how the device recognises movement. The
    // record of the trial and the backup are made in the reset's turn, never
    // while another write is half-way.
    return _forQml(runInWriteTurn(false,
                                  [this] {
                                      // tryWrite receives the reset as a further lambda, so the
                                      // AppState reset is called from inside tryWrite, within the
                                      // turn that runInWriteTurn gives. Its first argument is
                                      // false, as for the turn, and the label is the text tryWrite
                                      // is given for this write.
                                      return settingsTrial()->tryWrite(false, QStringLiteral("device reset"),
                                                                       [this] { return AppState::resetVantorOneDeviceSettings(); });
                                  }),
                   "resetVantorOneDeviceSettings");
}

QCoro::QmlTask QmlAppState::saveVantorConnectHubSettings()
{
    // Vantor Connect writes pass true to runInWriteTurn, where every Vantor One write above passes
    // false.
    return _forQml(runInWriteTurn(true, [this] { return AppState::saveVantorConnectHubSettings(); }), "saveVantorConnectHubSettings");
}

QCoro::QmlTask QmlAppState::saveVantorConnectTracerMetadata(int tracerIndex)
{
    return _forQml(runInWriteTurn(true, [this, tracerIndex] { return AppState::saveVantorConnectTracerMetadata(tracerIndex); }), "saveVantorConnectTracerMetadata");
}

QCoro::QmlTask QmlAppState::saveVantorConnectTracerGesture(int tracerIndex)
{
    return _forQml(runInWriteTurn(true, [this, tracerIndex] { return AppState::saveVantorConnectTracerGesture(tracerIndex); }), "saveVantorConnectTracerGesture");
}

QCoro::QmlTask QmlAppState::saveVantorConnectTracerProportional(int tracerIndex)
{
    return _forQml(runInWriteTurn(true, [this, tracerIndex] { return AppState::saveVantorConnectTracerProportional(tracerIndex); }), "saveVantorConnectTracerProportional");
}

QCoro::QmlTask QmlAppState::saveVantorConnectOutputDevice(const QString &deviceKey)
{
    // deviceKey is captured by value, so the QString is copied into the lambda and the reference
    // parameter need not outlive this call.
    return _forQml(runInWriteTurn(true, [this, deviceKey] { return AppState::saveVantorConnectOutputDevice(deviceKey); }), "saveVantorConnectOutputDevice");
}

QCoro::QmlTask QmlAppState::saveVantorConnectOutputAdvanced(const QString &deviceKey)
{
    return _forQml(runInWriteTurn(true, [this, deviceKey] { return AppState::saveVantorConnectOutputAdvanced(deviceKey); }), "saveVantorConnectOutputAdvanced");
}

QCoro::QmlTask QmlAppState::saveVantorConnectOutputMappings(const QString &deviceKey)
{
    return _forQml(runInWriteTurn(true, [this, deviceKey] { return AppState::saveVantorConnectOutputMappings(deviceKey); }), "saveVantorConnectOutputMappings");
}

QCoro::QmlTask QmlAppState::saveVantorConnectDeadzones()
{
    return _forQml(runInWriteTurn(true, [this] { return AppState::saveVantorConnectDeadzones(); }), "saveVantorConnectDeadzones");
}

QCoro::QmlTask QmlAppState::resetVantorConnectActions(const QString &deviceKey)
{
    // Vantor Connect resets use the same turn as its saves and, unlike the Vantor One device
    // reset, do not go through the settings trial.
    return _forQml(runInWriteTurn(true, [this, deviceKey] { return AppState::resetVantorConnectActions(deviceKey); }), "resetVantorConnectActions");
}

QCoro::QmlTask QmlAppState::resetVantorConnectTracer(int tracerIndex)
{
    return _forQml(runInWriteTurn(true, [this, tracerIndex] { return AppState::resetVantorConnectTracer(tracerIndex); }), "resetVantorConnectTracer");
}

QCoro::QmlTask QmlAppState::resetVantorConnectDeviceSettings()
{
    return _forQml(runInWriteTurn(true, [this] { return AppState::resetVantorConnectDeviceSettings(); }), "resetVantorConnectDeviceSettings");
}

} // namespace vantor::qml
