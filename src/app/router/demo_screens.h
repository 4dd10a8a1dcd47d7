#pragma once

#include <QList>
#include <QString>

namespace vantor {

// One screen as the simulated devices show it: the demo device to connect
// to first and the location to push over that device's home screen.
struct DemoScreen {
    QString name;       // "vone-device-info": file names, report lines
    QString deviceName; // "Vantor One", "Vantor Connect"; empty for the app's own screens (over home)
    QString location;   // "/vone/device-info"
};

// Every route of the table with parameters that suit the demo devices, One
// first. The screenshot tool and the screen benchmark share this list; they
// skip the screens this build does not have (Router::canNavigate).
QList<DemoScreen> demoScreens();

} // namespace vantor
