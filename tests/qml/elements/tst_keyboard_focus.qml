import QtQuick
import QtTest
import Vantor

Item {
    id: root
    width: 360
    height: 560

    Component {
        id: screenComponent
        AppScreen {
            anchors.fill: parent
            title: "A Rather Long Screen Title That Needs Two Lines Here"
            Tappable { objectName: "firstControl"; text: "First"; y: 10 }
        }
    }
    Component {
        id: untitledComponent
        AppScreen {
            anchors.fill: parent
            showTitleBar: false
            Tappable { objectName: "firstControl"; text: "First"; y: 10 }
        }
    }
    Component {
        id: layerComponent
        FocusScope {
            anchors.fill: parent
            property alias progressLayer: layer
            Tappable { objectName: "underneath"; text: "Reset Device Settings"; y: 10 }
            Tappable { objectName: "underneath2"; text: "Other"; y: 60 }
            FirmwareProgressLayer {
                id: layer
                anchors.fill: parent
                visible: false
            }
        }
    }
    Component {
        id: switchComponent
        AppSwitch { }
    }
    Component {
        id: scrollComponent
        AppFlickable {
            anchors.fill: parent
            contentHeight: column.height
            Column {
                id: column
                width: parent.width
                Repeater {
                    model: 20
                    Tappable {
                        required property int index
                        objectName: "row" + index
                        text: "Row " + index
                        width: 300
                        implicitHeight: 60
                    }
                }
            }
        }
    }
    SignalSpy { id: toggledSpy; signalName: "toggled" }

    TestCase {
        name: "KeyboardFocus"
        when: windowShown

        function findChild(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findChild(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_screenOpensWithFocusOnItsWrappedTitle() {
            const screen = createTemporaryObject(screenComponent, root)
            const title = findChild(screen, "screenTitle")
            tryVerify(function() { return title.activeFocus })
            compare(title.Accessible.role, Accessible.Heading)
            compare(title.Accessible.name, screen.title)
            // Wrapped, not cut: the bar grew to hold the two lines.
            verify(!title.truncated)
            verify(title.lineCount > 1)
            verify(screen.titleBar.height >= title.height)
            keyClick(Qt.Key_Tab)
            verify(findChild(screen, "firstControl").activeFocus || screen.titleBar.children[0].activeFocus)
        }

        function test_untitledScreenFocusesItsFirstControl() {
            const screen = createTemporaryObject(untitledComponent, root)
            const first = findChild(screen, "firstControl")
            tryVerify(function() { return first.activeFocus })
        }

        function test_progressLayerKeepsTabInside() {
            const page = createTemporaryObject(layerComponent, root)
            const under = findChild(page, "underneath")
            under.forceActiveFocus(Qt.TabFocusReason)
            page.progressLayer.visible = true
            const cancel = findChild(page.progressLayer, "progressCancel")
            tryVerify(function() { return cancel.activeFocus })
            verify(cancel.visualFocus)
            for (const key of [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Backtab, Qt.Key_Tab]) {
                keyClick(key, key === Qt.Key_Backtab ? Qt.ShiftModifier : Qt.NoModifier)
                verify(cancel.activeFocus)
            }
            // Focus put under the layer comes back to it.
            under.forceActiveFocus()
            tryVerify(function() { return cancel.activeFocus })
        }

        function test_enterAndSpaceToggleTheSwitch() {
            const control = createTemporaryObject(switchComponent, root)
            toggledSpy.target = control
            toggledSpy.clear()
            control.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            verify(control.checked)
            keyClick(Qt.Key_Enter)
            verify(!control.checked)
            keyClick(Qt.Key_Space)
            verify(control.checked)
            compare(toggledSpy.count, 3)
        }

        function test_focusedControlScrollsIntoView() {
            const area = createTemporaryObject(scrollComponent, root)
            const row = findChild(area, "row15")
            row.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(function() {
                const top = row.mapToItem(area, 0, 0).y
                return top >= 0 && top + row.height <= area.height
            })
            const first = findChild(area, "row0")
            first.forceActiveFocus(Qt.BacktabFocusReason)
            tryVerify(function() { return area.contentY === 0 })
        }
    }
}
