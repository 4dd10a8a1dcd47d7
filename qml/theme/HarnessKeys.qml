pragma Singleton
import QtQuick

// Value keys: a text that shows a setting's current value carries
// "hv:" + the value's JSON path as its objectName, so checks can find it.
QtObject {
    function harnessValueKey(id) {
        return "hv:" + id
    }
}
