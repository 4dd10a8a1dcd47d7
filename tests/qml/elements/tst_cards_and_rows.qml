import QtQuick
import QtTest
import Vantor

Item {
    id: root
    width: 480
    height: 800

    Component { id: summaryComponent; ActionSummaryCard { width: 400; title: "Jack" } }
    Component { id: itemRowComponent; ActionItemRow { width: 400; label: "Left Click" } }
    Component { id: navigationRowComponent; NavigationRow { width: 400; title: "Volume Level"; value: "Medium"; valueKey: HarnessKeys.harnessValueKey("H.VL") } }
    Component {
        id: collapsibleComponent
        CollapsibleSectionCard {
            width: 400
            title: "Keys"
            ActionItemRow { label: "A" }
            ActionItemRow { label: "B" }
        }
    }
    Component {
        id: groupCardComponent
        GroupCard {
            width: 400
            property alias middleRow: middle
            ActionItemRow { label: "A" }
            ActionItemRow { id: middle; label: "B" }
            Repeater {
                model: ["C", "D"]
                ActionItemRow { required property string modelData; label: modelData }
            }
        }
    }
    SignalSpy { id: clickedSpy; signalName: "clicked" }
    SignalSpy { id: toggledSpy; signalName: "toggled" }

    TestCase {
        name: "CardsAndRows"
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

        function test_actionCount_data() {
            return [
                { tag: "one", count: 1, text: "1 Action" },
                { tag: "none", count: 0, text: "0 Actions" },
                { tag: "two", count: 2, text: "2 Actions" }
            ]
        }
        function test_actionCount(data) {
            const card = createTemporaryObject(summaryComponent, root, { count: data.count })
            compare(findChild(card, "actionCount").text, data.text)
        }

        function test_itemRowBackground_data() {
            return [
                { tag: "plain", changed: false, disabled: false, colour: AppColors.card },
                { tag: "changed", changed: true, disabled: false, colour: AppColors.changedRow },
                { tag: "changed and disabled", changed: true, disabled: true, colour: AppColors.card },
                { tag: "disabled", changed: false, disabled: true, colour: AppColors.card }
            ]
        }
        function test_itemRowBackground(data) {
            const row = createTemporaryObject(itemRowComponent, root, { changed: data.changed, disabled: data.disabled })
            verify(Qt.colorEqual(row.backgroundColor, data.colour), "background " + row.backgroundColor)
        }

        function test_disabledRowIgnoresTaps() {
            const row = createTemporaryObject(itemRowComponent, root, { disabled: true, selected: true })
            clickedSpy.target = row
            clickedSpy.clear()
            mouseClick(row)
            row.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(clickedSpy.count, 0)
            row.disabled = false
            mouseClick(row)
            compare(clickedSpy.count, 1)
            compare(row.Accessible.role, Accessible.RadioButton)
            verify(row.height >= 44)
        }

        function test_navigationRowCarriesTheValueKey() {
            const row = createTemporaryObject(navigationRowComponent, root)
            const value = findChild(row, "hv:H.VL")
            verify(value)
            compare(value.text, "Medium")
            compare(row.Accessible.name, "Volume Level, Medium")
        }

        function test_keyboardOperatesRowsWithAFocusRing() {
            const row = createTemporaryObject(navigationRowComponent, root)
            clickedSpy.target = row
            clickedSpy.clear()
            row.forceActiveFocus(Qt.TabFocusReason)
            verify(row.visualFocus)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            compare(clickedSpy.count, 3)
        }

        // A hairline ends each shown row but the last, the first corners
        // round on the first shown row and the last on the last one.
        function test_groupCardHairlinesAndCorners() {
            const card = createTemporaryObject(groupCardComponent, root)
            waitForRendering(card)
            // The rows shown (the repeater that makes two of them is none).
            function shownRows() {
                const rows = []
                const children = card.contentColumn.visibleChildren
                for (let i = 0; i < children.length; ++i) {
                    if (children[i].label !== undefined)
                        rows.push(children[i])
                }
                return rows
            }
            const rows = shownRows()
            compare(rows.length, 4)
            function hairlineBottoms() {
                const bottoms = []
                for (let i = 0; i < card.children.length; ++i) {
                    if (card.children[i].objectName === "groupHairline" && card.children[i].visible)
                        bottoms.push(card.children[i].y + card.children[i].height)
                }
                return bottoms.sort(function(a, b) { return a - b })
            }
            function rowBottoms(shown) {
                const bottoms = []
                for (let i = 0; i < shown.length - 1; ++i)
                    bottoms.push(shown[i].y + shown[i].height)
                return bottoms
            }
            compare(hairlineBottoms(), rowBottoms(rows))
            verify(rows[0].roundTop && !rows[0].roundBottom)
            verify(rows[3].roundBottom && !rows[3].roundTop)

            card.middleRow.visible = false
            waitForRendering(card)
            const shown = shownRows()
            compare(shown.length, 3)
            compare(hairlineBottoms(), rowBottoms(shown))
        }

        function test_collapsibleCardLeavesExpansionToItsOwner() {
            const card = createTemporaryObject(collapsibleComponent, root)
            toggledSpy.target = card
            toggledSpy.clear()
            waitForRendering(card)
            const collapsedHeight = card.height
            mouseClick(card, 50, 20)
            compare(toggledSpy.count, 1)
            verify(!card.expanded)
            card.expanded = true
            waitForRendering(card)
            verify(card.height > collapsedHeight + 80)
        }
    }
}
