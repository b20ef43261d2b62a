pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core

// The PIN pad: digits 1 to 9, then the biometric key, 0 and the delete key, in round keys of
// keySize.
Item {
    id: root

    required property real keySize

    signal digit(int value)
    signal erase
    signal biometric

    width: root.keySize * 3.72
    height: root.keySize * (4 + 3 * 0.18)

    Repeater {
        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "bio", "0", "del"]

        AbstractButton {
            id: key

            required property int index
            required property string modelData
            readonly property bool isDigit: modelData !== "bio" && modelData !== "del"

            objectName: "key_" + modelData
            x: (index % 3) * (root.width - root.keySize) / 2
            y: Math.floor(index / 3) * root.keySize * 1.18
            width: root.keySize
            height: root.keySize
            enabled: modelData !== "bio" || AppLock.canUseBiometrics
            onClicked: {
                if (key.isDigit)
                    root.digit(Number(key.modelData));
                else if (key.modelData === "del")
                    root.erase();
                else
                    root.biometric();
            }

            background: Rectangle {
                radius: width / 2
                color: key.pressed ? Theme.darkFillPressed : Theme.darkFill
            }
            contentItem: Label {
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: key.isDigit ? key.modelData : key.modelData === "del" ? LockMetrics.backspaceGlyph : LockMetrics.fingerprintGlyph
                color: LockMetrics.text
                opacity: key.enabled ? 1 : 0.24
                font.family: key.isDigit ? Theme.windowFont.family : Theme.iconFamily
                font.capitalization: Font.MixedCase
                font.pixelSize: root.keySize * (key.isDigit ? 0.36 : key.modelData === "del" ? 0.34 : 0.42)
                font.weight: key.isDigit ? Font.DemiBold : Font.Normal
            }
        }
    }
}
