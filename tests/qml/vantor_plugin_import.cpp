// The QML module "Vantor" is linked statically: its plugin is imported once
// for every test of the folder's executable.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VantorPlugin)
