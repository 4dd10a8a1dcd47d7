import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// A card setting one duration: "Short" at the left and "Long" at the right of
// a slider, and the value text. Tinted while the value differs from the saved
// one. The slider (AppSlider) moves by its step with the arrow keys, Page
// Up/Down and the accessibility interface's increase and decrease actions;
// every move reports the new value through moved(value), on the slider's grid
// (from + n * stepSize) even when the value it started from was not.
Rectangle {
    id: card
    property real from: 0
    property real to: 100
    property real stepSize: 1
    property real value: 0
    property string valueText
    property bool changed: false
    // What the slider sets, for assistive tools: "Single Click duration".
    property string accessibleName
    // What the setting does (a HintText's `describes` sets it): read with the slider.
    property string hint
    readonly property alias slider: slider
    signal moved(real value)

    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: AppColors.card
    CardShadow { radius: card.radius }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: AppColors.changedRow
        visible: card.changed
    }

    // From 150 % text on, the value stands on a line of its own above the
    // slider, which would otherwise be squeezed below a usable width.
    GridLayout {
        id: row
        readonly property bool stacked: AppFonts.scale >= 1.5
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: 16; rightMargin: 16 }
        columnSpacing: 10
        rowSpacing: 4
        Text {
            Layout.row: row.stacked ? 1 : 0
            Layout.column: 0
            text: OneScreenStrings.short_
            font.pixelSize: AppFonts.subhead
            color: AppColors.textSecondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        AppSlider {
            id: slider
            objectName: "durationSlider"
            Layout.row: row.stacked ? 1 : 0
            Layout.column: 1
            Layout.fillWidth: true
            from: card.from
            to: card.to
            stepSize: card.stepSize
            snapMode: T.Slider.SnapAlways
            value: card.value
            Accessible.name: card.accessibleName
            valueText: card.valueText
            hint: card.hint
            onMoved: card.moved(card.onGrid(card.value, value))
        }
        Text {
            Layout.row: row.stacked ? 1 : 0
            Layout.column: 2
            text: OneScreenStrings.long_
            font.pixelSize: AppFonts.subhead
            color: AppColors.textSecondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "durationValue"
            Layout.row: 0
            Layout.column: row.stacked ? 0 : 3
            Layout.columnSpan: row.stacked ? 3 : 1
            Layout.fillWidth: row.stacked
            Layout.minimumWidth: 72
            horizontalAlignment: Text.AlignRight
            text: card.valueText
            font.pixelSize: AppFonts.callout
            color: AppColors.textPrimary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // A step from `previous` to `moved` lands on the neighbouring mark in its
    // direction: a device may hold 137 on a 100 + 25n grid, and a step up
    // from there goes to 150, down to 125. Drags snap already.
    function onGrid(previous, moved) {
        if (stepSize <= 0 || moved === previous)
            return moved
        const steps = (previous - from) / stepSize
        const mark = moved > previous ? Math.floor(steps + 1e-6) + 1 : Math.ceil(steps - 1e-6) - 1
        const target = from + mark * stepSize
        // A drag may jump several marks: keep it where it landed.
        const landed = Math.abs(moved - previous) > stepSize + 1e-6 ? moved : target
        return Math.min(to, Math.max(from, landed))
    }
}
