import QtQuick
import QtTest
import Vantor

Item {
    id: root
    width: 480
    height: 800

    // A control of the screen below the dialogs.
    Item {
        id: controlBelow
        width: 44
        height: 44
        activeFocusOnTab: true
    }

    TestCase {
        name: "Dialogs"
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
        function actions() { return findAll(windowRoot(), "dialogAction", []) }
        function action(label) {
            return actions().find(function(a) { return a.text === label })
        }
        function dialogShown() { return findAll(windowRoot(), "dialogTitle", []).length > 0 }

        function cleanup() {
            // Close whatever a failed test left open.
            for (const a of actions())
                a.ownerDialog.close()
            tryVerify(function() { return !dialogShown() })
        }

        function test_dialogWithoutWayOutIgnoresEscapeAndOutsideTaps() {
            let closed = false
            let pressed = 0
            SleekConfirmationDialog.show(root, [{ label: "Back", onPressed: function(d) { ++pressed; d.close() } }],
                                         "Update Complete", "Firmware updated.", false, false)
                .then(function() { closed = true })
            tryVerify(dialogShown)
            keyClick(Qt.Key_Escape)
            mouseClick(root, 5, 5)
            wait(50)
            verify(dialogShown())
            compare(pressed, 0)
            // Keyboard: the only action has focus; Enter runs it.
            keyClick(Qt.Key_Return)
            tryVerify(function() { return closed })
            compare(pressed, 1)
            verify(!dialogShown())
        }

        // Escape answers as the dialog's way out would; the first action
        // shows its focus ring as soon as the dialog opens.
        function test_escapeRunsTheWayOut_data() {
            return [
                { tag: "cancel", actions: ["Cancel", "Reset"], expected: "Cancel" },
                { tag: "cancel second", actions: ["Update", "Cancel"], expected: "Cancel" },
                { tag: "only OK", actions: ["OK"], expected: "OK" },
                { tag: "marked", actions: ["Go", "Stay"], marked: "Stay", expected: "Stay" }
            ]
        }
        function test_escapeRunsTheWayOut(data) {
            const ran = []
            const actions = data.actions.map(function(label) {
                return { label: label, isCancel: label === data.marked,
                         onPressed: function(d) { ran.push(label); d.close() } }
            })
            let closed = false
            SleekConfirmationDialog.show(root, actions, "Title", "Message", false, false)
                .then(function() { closed = true })
            tryVerify(dialogShown)
            const first = action(data.actions[0])
            tryVerify(function() { return first.activeFocus })
            verify(first.visualFocus)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return closed })
            compare(ran, [data.expected])
        }

        function test_horizontalActionsShareTheWidth() {
            SleekConfirmationDialog.show(root, [{ label: "Cancel" }, { label: "Reset", isDestructive: true }],
                                         "Confirm Reset", "All device settings will be reset to default values.", true, false)
            tryVerify(dialogShown)
            const cancel = action("Cancel")
            const reset = action("Reset")
            waitForRendering(reset)
            const a = cancel.mapToItem(null, 0, 0)
            const b = reset.mapToItem(null, 0, 0)
            compare(a.y, b.y)
            fuzzyCompare(cancel.width, reset.width, 1.5)
            verify(b.x > a.x)
            verify(Qt.colorEqual(reset.contentItem.color, AppColors.destructive))
            verify(Qt.colorEqual(cancel.contentItem.color, AppColors.dialogAction))
            // An action without its own handler closes the dialog.
            mouseClick(cancel)
            tryVerify(function() { return !dialogShown() })
        }

        function test_unsavedDialogTapOutsideAnswersNo() {
            let answer
            UnsavedChangesDialog.show(root, AppStrings.unsavedChangesGoBack, function() { return true })
                .then(function(a) { answer = a })
            tryVerify(dialogShown)
            compare(actions().map(function(a) { return a.text }), ["Save and Continue", "Keep Editing", "Discard Changes"])
            mouseClick(root, 5, 5)
            tryVerify(function() { return answer !== undefined })
            compare(answer, false)
        }

        function test_unsavedDialogEscapeAnswersNo() {
            let answer
            UnsavedChangesDialog.show(root, AppStrings.unsavedChangesGoBack, null).then(function(a) { answer = a })
            tryVerify(dialogShown)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return answer !== undefined })
            compare(answer, false)
        }

        function test_tabMovesBetweenActionsAndEnterRunsOne() {
            let answer
            UnsavedChangesDialog.show(root, AppStrings.unsavedChangesContinue, null).then(function(a) { answer = a })
            tryVerify(dialogShown)
            verify(action("Save and Continue").activeFocus)
            keyClick(Qt.Key_Tab)
            verify(action("Keep Editing").activeFocus)
            verify(action("Keep Editing").visualFocus)
            keyClick(Qt.Key_Tab)
            verify(action("Discard Changes").activeFocus)
            keyClick(Qt.Key_Enter)
            tryVerify(function() { return answer !== undefined })
            compare(answer, true)
        }

        function test_saveAndContinueRunsTheSaveOnce_data() {
            return [ { tag: "saved", result: true }, { tag: "failed", result: false } ]
        }
        function test_saveAndContinueRunsTheSaveOnce(data) {
            let saves = 0
            let finishSave
            const save = function() {
                ++saves
                return new Promise(function(resolve) { finishSave = resolve })
            }
            let answer
            UnsavedChangesDialog.show(root, AppStrings.unsavedChangesGoBack, save).then(function(a) { answer = a })
            tryVerify(dialogShown)
            const button = action("Save and Continue")
            mouseClick(button)
            mouseClick(button)
            compare(saves, 1)
            verify(dialogShown())
            finishSave(data.result)
            tryVerify(function() { return answer !== undefined })
            compare(answer, data.result)
            verify(!dialogShown())
        }

        function test_confirmDiscardWithoutChangesAnswersAtOnce() {
            let answer
            UnsavedChangesDialog.confirmDiscardIfNeeded(root, false, null).then(function(a) { answer = a })
            tryVerify(function() { return answer === true })
            verify(!dialogShown())
        }

        // The card (the dialog's background) holds the title, the message and
        // every action, and lies inside the window; a message too long for
        // the window scrolls while the actions stay in it.
        function test_cardHoldsItsContentInsideTheWindow_data() {
            const longText = new Array(60).fill("The device will return to its previous settings.").join(" ")
            return [
                { tag: "stacked", message: "Firmware updated.", horizontal: false, scrolls: false },
                { tag: "side by side", message: "Reset everything?", horizontal: true, scrolls: false },
                { tag: "long message", message: longText, horizontal: false, scrolls: true }
            ]
        }
        function test_cardHoldsItsContentInsideTheWindow(data) {
            SleekConfirmationDialog.show(root, [{ label: "Keep" }, { label: "Revert" }], "Keep These Settings?",
                                         data.message, data.horizontal, false)
            tryVerify(function() { return action("Revert") !== undefined })
            const dialog = action("Keep").ownerDialog
            tryVerify(function() { return dialog.opened })
            const overlay = dialog.parent
            const card = dialog.background
            const scroller = findAll(dialog.contentItem, "dialogTextScroller", [])[0]
            // Once laid out, the texts scroll only when they do not fit.
            tryVerify(function() { return (scroller.contentHeight > scroller.height + 1) === data.scrolls })
            waitForRendering(dialog.contentItem)
            verify(card.height > 0, "the card has a height")
            compare(card.width, dialog.width)
            compare(card.height, dialog.height)
            const cardBox = card.mapToItem(overlay, 0, 0, card.width, card.height)
            verify(cardBox.x >= 0 && cardBox.y >= 0 && cardBox.x + cardBox.width <= overlay.width
                   && cardBox.y + cardBox.height <= overlay.height, "the card lies inside the window")
            const parts = findAll(dialog.contentItem, "dialogAction", [])
            compare(parts.length, 2)
            for (const part of parts.concat([scroller])) {
                const box = part.mapToItem(card, 0, 0, part.width, part.height)
                verify(box.x >= 0 && box.y >= 0 && box.x + box.width <= card.width + 0.5
                       && box.y + box.height <= card.height + 0.5, part.objectName + " lies inside the card")
            }
            const title = findAll(dialog.contentItem, "dialogTitle", [])[0]
            verify(title.width > 0 && title.x >= 0 && title.x + title.width <= scroller.width)
            action("Keep").ownerDialog.close()
            tryVerify(function() { return !dialogShown() })
        }

        // A screen below taking the focus (a screen closing under the dialog
        // gives it back to what opened it) does not take it from the dialog.
        function test_focusStaysInsideTheOpenDialog() {
            let closed = false
            SleekConfirmationDialog.show(root, [{ label: "Keep" }, { label: "Revert" }], "Keep These Settings?",
                                         "", false, false).then(function() { closed = true })
            tryVerify(function() { return action("Keep") !== undefined && action("Keep").activeFocus })
            controlBelow.forceActiveFocus()
            tryVerify(function() { return action("Keep").activeFocus })
            keyClick(Qt.Key_Return)
            tryVerify(function() { return closed })
            // Closed, it lets the focus go.
            controlBelow.forceActiveFocus()
            wait(20)
            verify(controlBelow.activeFocus)
        }

        // A file dialog that cannot load is not opened (opened, it crashed
        // the app): the person is told instead.
        function test_fileDialogThatCannotLoadSaysSo_data() {
            return [
                { tag: "module present", module: "QtQml.Models", opens: true },
                { tag: "module missing", module: "Vantor.NoSuchModule", opens: false }
            ]
        }
        function test_fileDialogThatCannotLoadSaysSo(data) {
            const before = FileDialogOpener.requiredModule
            FileDialogOpener.requiredModule = data.module
            try {
                const dialog = { opened: false, open: function() { this.opened = true } }
                compare(FileDialogOpener.open(dialog, root), data.opens)
                compare(dialog.opened, data.opens)
                if (!data.opens) {
                    tryVerify(function() { return action(AppStrings.ok) !== undefined })
                    const titles = findAll(windowRoot(), "dialogTitle", [])
                    compare(titles[0].text, FileDialogOpener.unavailableTitle)
                    keyClick(Qt.Key_Return)
                    tryVerify(function() { return !dialogShown() })
                }
            } finally {
                FileDialogOpener.requiredModule = before
            }
        }
    }
}
