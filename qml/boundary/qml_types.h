#pragma once

// The C++ types of the lower layers as the "Vantor" module shows them to QML
// (and to qmllint): observable objects made by the application state, never
// by a screen.
#include <QtQml/qqml.h>

#include "app_state.h"
#include "firmware_update_manager.h"
#include "router.h"
#include "settings_trial.h"
#include "vantor_connect_model.h"
#include "vantor_one_model.h"

namespace vantor::qml {

// The base of the module's AppState (see QmlAppState): its properties and signals.
struct AppStateBaseForeign {
    Q_GADGET
    QML_FOREIGN(vantor::AppState)
    QML_ANONYMOUS
};

struct RouterForeign {
    Q_GADGET
    QML_FOREIGN(vantor::Router)
    QML_NAMED_ELEMENT(Router)
    QML_UNCREATABLE("The router is made once at start-up.")
};

struct VantorOneModelForeign {
    Q_GADGET
    QML_FOREIGN(vantor::VantorOneModel)
    QML_NAMED_ELEMENT(VantorOneModel)
    QML_UNCREATABLE("AppState.oneModel is the one model.")
};

struct VantorConnectModelForeign {
    Q_GADGET
    QML_FOREIGN(vantor::VantorConnectModel)
    QML_NAMED_ELEMENT(VantorConnectModel)
    QML_UNCREATABLE("AppState.connectModel is the one model.")
};

struct FirmwareUpdateManagerForeign {
    Q_GADGET
    QML_FOREIGN(vantor::FirmwareUpdateManager)
    QML_NAMED_ELEMENT(FirmwareUpdateManager)
    QML_UNCREATABLE("AppState owns the firmware managers.")
};

struct SettingsTrialForeign {
    Q_GADGET
    QML_FOREIGN(vantor::SettingsTrial)
    QML_NAMED_ELEMENT(SettingsTrial)
    QML_UNCREATABLE("AppState.settingsTrial is the one trial.")
};

} // namespace vantor::qml
