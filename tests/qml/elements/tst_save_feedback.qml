import QtQuick
import QtTest
import Vantor

Item {
    id: root
    width: 480
    height: 800

    Component {
        id: saveButtonComponent
        SaveButton { width: 400 }
    }
    SignalSpy { id: pressedSpy; signalName: "pressed" }

    function toasts() {
        let host = root
        while (host.parent)
            host = host.parent
        const found = []
        for (let i = 0; i < host.children.length; ++i) {
            if (host.children[i].objectName === "saveToast")
                found.push(host.children[i])
        }
        return found
    }

    TestCase {
        name: "SaveFeedback"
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

        function test_saveButtonTakesNoSpaceWithoutChanges() {
            const bar = createTemporaryObject(saveButtonComponent, root, { hasChanges: false })
            verify(!bar.visible)
            compare(bar.implicitHeight, 0)
            bar.hasChanges = true
            verify(bar.visible)
            verify(bar.implicitHeight >= 44)
            const button = findChild(bar, "saveButton")
            compare(button.text, "Save Changes")
            verify(button.width >= 44 && button.height >= 44)
        }

        function test_savingShowsSpinnerAndIgnoresPresses() {
            const bar = createTemporaryObject(saveButtonComponent, root, { hasChanges: true, isSaving: true })
            pressedSpy.target = bar
            pressedSpy.clear()
            waitForRendering(bar)
            const button = findChild(bar, "saveButton")
            verify(findChild(bar, "saveSpinner").visible)
            mouseClick(button)
            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(pressedSpy.count, 0)

            bar.isSaving = false
            verify(!findChild(bar, "saveSpinner").visible)
            mouseClick(button)
            button.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(pressedSpy.count, 2)
        }

        Component {
            id: screenLikeComponent
            Item {
                property int focusesAfterChange: 0
                function focusAfterChange() { ++focusesAfterChange }
                property alias bar: inner
                SaveButton { id: inner; hasChanges: true }
            }
        }

        function test_savedByKeyboardHandsTheFocusBackEvenThoughItWasDisabled() {
            const screen = createTemporaryObject(screenLikeComponent, root)
            const button = findChild(screen.bar, "saveButton")
            button.forceActiveFocus()
            verify(button.activeFocus)
            // Saving: dimmed and disabled, the focus leaves it...
            screen.bar.isSaving = true
            verify(!button.activeFocus)
            // ...and once saved the screen is asked to place it.
            screen.bar.hasChanges = false
            screen.bar.isSaving = false
            tryCompare(screen, "focusesAfterChange", 1)
        }

        function test_twoToastsEachLiveTwoSeconds() {
            compare(toasts().length, 0)
            const start = Date.now()
            const first = SaveToast.show(root, "Settings saved successfully", true)
            wait(600)
            const second = SaveToast.show(root, "Failed to save settings", false)
            compare(toasts().length, 2)
            compare(first.message, "Settings saved successfully")
            verify(first.success)
            verify(!second.success)
            tryVerify(function() { return toasts().length === 1 }, 2500)
            const firstGone = Date.now() - start
            verify(firstGone >= 1950 && firstGone < 2400, "first toast lived " + firstGone + " ms")
            tryVerify(function() { return toasts().length === 0 }, 1500)
            const secondGone = Date.now() - start
            verify(secondGone >= 2550 && secondGone < 3000, "second toast gone at " + secondGone + " ms")
        }
    }
}
