#pragma once

#include <QtQml/qqmlregistration.h>

#include "app_state.h"
#include "qml_task.h"
#include "switch_access_trial.h"

namespace vantor::qml {

// AppState as QML sees it: every asynchronous operation under its own name,
// returning a QmlTask, so a screen writes
//     AppContext.appState.saveVantorOneGesture().then(ok => ...)
// Saves and resets deliver true or false (an error is logged and counts as
// false); connecting, refreshing and loading deliver true when they finished
// and false when they failed. C++ code keeps the awaitable operations of
// AppState, which these hide.
class QmlAppState : public vantor::AppState {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppState)
    QML_UNCREATABLE("The application state is made once at start-up.")
public:
    // AppState's constructors; the switch access settings are tried through its trial.
    explicit QmlAppState(BleCentral *central, QObject *parent = nullptr) : AppState(central, parent)
    {
        SwitchAccessTrial::instance()->attach(settingsTrial());
    }
    QmlAppState(BleCentral *central, BleTransportConfig config, FirmwareServiceSettings firmwareSettings = {},
                FirmwareUpdateTimings firmwareTimings = {}, QObject *parent = nullptr)
        : AppState(central, std::move(config), std::move(firmwareSettings), std::move(firmwareTimings), parent)
    {
        SwitchAccessTrial::instance()->attach(settingsTrial());
    }

    Q_INVOKABLE QCoro::QmlTask connectToDevice(const QString &name);
    Q_INVOKABLE QCoro::QmlTask refreshDevices();
    Q_INVOKABLE QCoro::QmlTask refreshDevicesOnRequest();
    Q_INVOKABLE QCoro::QmlTask loadVantorOneInfo();
    Q_INVOKABLE QCoro::QmlTask loadVantorConnectInfo();
    Q_INVOKABLE QCoro::QmlTask refreshVantorOneDeviceInfo();
    Q_INVOKABLE QCoro::QmlTask loadVantorOneSettings();
    Q_INVOKABLE QCoro::QmlTask loadVantorConnectSettings();

    Q_INVOKABLE QCoro::QmlTask saveVantorOneGesture();
    Q_INVOKABLE QCoro::QmlTask saveVantorOneGestureAdvanced();
    Q_INVOKABLE QCoro::QmlTask saveVantorOneBtActions(int outputIndex);
    Q_INVOKABLE QCoro::QmlTask saveVantorOneBtAdvanced(int outputIndex);
    Q_INVOKABLE QCoro::QmlTask saveVantorOneJackActions();
    Q_INVOKABLE QCoro::QmlTask saveVantorOneJackDurations();
    Q_INVOKABLE QCoro::QmlTask resetVantorOneDeviceSettings();

    Q_INVOKABLE QCoro::QmlTask saveVantorConnectHubSettings();
    Q_INVOKABLE QCoro::QmlTask saveVantorConnectTracerMetadata(int tracerIndex);
    Q_INVOKABLE QCoro::QmlTask saveVantorConnectTracerGesture(int tracerIndex);
    Q_INVOKABLE QCoro::QmlTask saveVantorConnectTracerProportional(int tracerIndex);
    Q_INVOKABLE QCoro::QmlTask saveVantorConnectOutputDevice(const QString &deviceKey);
    Q_INVOKABLE QCoro::QmlTask saveVantorConnectOutputAdvanced(const QString &deviceKey);
    Q_INVOKABLE QCoro::QmlTask saveVantorConnectOutputMappings(const QString &deviceKey);
    Q_INVOKABLE QCoro::QmlTask saveVantorConnectDeadzones();
    Q_INVOKABLE QCoro::QmlTask resetVantorConnectActions(const QString &deviceKey);
    Q_INVOKABLE QCoro::QmlTask resetVantorConnectTracer(int tracerIndex);
    Q_INVOKABLE QCoro::QmlTask resetVantorConnectDeviceSettings();

private:
    template <typename T>
    QCoro::QmlTask _forQml(QCoro::Task<T> task, const char *what)
    {
        return toQmlTask(this, asVariant(std::move(task)), QVariant(false), QString::fromLatin1(what));
    }
};

} // namespace vantor::qml
