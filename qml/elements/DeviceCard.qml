import QtQuick
import QtQuick.Layouts

// A tall primary-blue card for one device: its picture, its name and a white
// Bluetooth symbol; 15 % lighter while hovered. Its accessible name says what
// the symbol shows: "Vantor One, paired over Bluetooth".
Tappable {
    id: card
    property string name
    property url imageSource

    text: name
    Accessible.name: name + ", " + AppStrings.pairedOverBluetooth
    focusRingRadius: 16
    implicitHeight: Math.max(96, implicitContentHeight + 16)

    background: Rectangle {
        radius: 16
        color: card.hovered ? AppColors.lighten(AppColors.primaryBlue, 0.15) : AppColors.primaryBlue
        Behavior on color { ColorAnimation { duration: 150 } }
        CardShadow { radius: 16 }
    }
    contentItem: RowLayout {
        spacing: 16
        Image {
            Layout.leftMargin: 16
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            source: card.imageSource
            sourceSize.width: 128
            sourceSize.height: 128
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        FittedText {
            Layout.fillWidth: true
            text: card.name
            standardPixelSize: AppFonts.title2
            font.weight: Font.DemiBold
            color: AppColors.textOnAccent
        }
        BluetoothSymbol {
            Layout.rightMargin: 22
        }
    }
}
