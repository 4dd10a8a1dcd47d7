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
// first: the one list of screens. The screenshot tool and the screen
// benchmark take it (skipping the screens this build does not have,
// Router::canNavigate), and the AT-SPI walk reads it from
// `vantor-setup --list-screens`.
QList<DemoScreen> demoScreens();

} // namespace vantor
