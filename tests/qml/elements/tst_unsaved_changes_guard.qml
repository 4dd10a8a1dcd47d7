import QtQuick
import QtTest
import Vantor

Item {
    id: root
    width: 480
    height: 800

    // Stands in for the router: remembers the guard and counts pops.
    QtObject {
        id: fakeRouter
        property var guard: null
        property int pops: 0
        function setPopGuard(g) { guard = g }
        function maybePop() { if (guard) guard.requestBack(); else pop() }
        function pop() { ++pops; return true }
    }

    Component {
        id: screenComponent
        Item {
            property alias guard: guard
            anchors.fill: parent
            AppBackButton { objectName: "back" }
            UnsavedChangesGuard { id: guard }
        }
    }

    TestCase {
        name: "UnsavedChangesGuard"
        when: windowShown

        function findAll(item, name, found) {
            if (!item || !item.visible)
                return found
            if (item.objectName === name)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findAll(item.children[i], name, found)
            return found
        }
        function windowRoot() {
            let item = root
            while (item.parent)
                item = item.parent
            return item
        }
        function action(label) {
            return findAll(windowRoot(), "dialogAction", []).find(function(a) { return a.text === label })
        }
        function dialogShown() { return findAll(windowRoot(), "dialogTitle", []).length > 0 }

        function init() {
            AppContext.router = fakeRouter
            fakeRouter.guard = null
            fakeRouter.pops = 0
        }
        function cleanup() {
            AppContext.router = null
        }

        function test_backWithoutChangesLeaves() {
            const screen = createTemporaryObject(screenComponent, root)
            compare(fakeRouter.guard, screen.guard)
            mouseClick(findAll(screen, "back", [])[0])
            compare(fakeRouter.pops, 1)
            verify(!dialogShown())
        }

        function test_tapOutsideKeepsTheScreen() {
            const screen = createTemporaryObject(screenComponent, root)
            screen.guard.hasChanges = true
            mouseClick(findAll(screen, "back", [])[0])
            tryVerify(dialogShown)
            compare(findAll(windowRoot(), "dialogMessage", [])[0].text,
                    "You have unsaved changes. Are you sure you want to go back?")
            mouseClick(root, root.width - 5, root.height - 5)
            tryVerify(function() { return !dialogShown() })
            wait(20)
            compare(fakeRouter.pops, 0)
        }

        function test_discardLeaves() {
            const screen = createTemporaryObject(screenComponent, root)
            screen.guard.hasChanges = true
            screen.guard.requestBack()
            tryVerify(dialogShown)
            mouseClick(action("Discard Changes"))
            tryCompare(fakeRouter, "pops", 1)
        }

        function test_saveAndContinueLeavesOnlyWhenSaved_data() {
            return [ { tag: "saved", result: true, pops: 1 }, { tag: "failed", result: false, pops: 0 } ]
        }
        function test_saveAndContinueLeavesOnlyWhenSaved(data) {
            const screen = createTemporaryObject(screenComponent, root)
            let saves = 0
            screen.guard.hasChanges = true
            screen.guard.save = function() { ++saves; return data.result }
            screen.guard.requestBack()
            tryVerify(dialogShown)
            mouseClick(action("Save and Continue"))
            tryVerify(function() { return !dialogShown() })
            wait(20)
            compare(saves, 1)
            compare(fakeRouter.pops, data.pops)
        }
    }
}
