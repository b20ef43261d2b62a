import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The options of a new share link: audience, lifetime, an optional PIN and an optional e-mail
// address; "Buat tautan" answers them.
VeltoSheet {
    id: root

    property string name
    property bool publicAllowed: false
    property string visibility: "workspace"
    property int expiry: 24

    function show(n, allowed) {
        root.name = n;
        root.publicAllowed = allowed;
        root.visibility = "workspace";
        root.expiry = 24;
        pin.text = "";
        email.text = "";
        root.open();
    }
    function create() {
        root.closeWith({
            "visibility": root.visibility,
            "expiresHours": root.expiry,
            "pin": pin.text,
            "email": email.text
        });
    }

    objectName: "driveShareSheet"

    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        Label {
            objectName: "shareTitle"
            Layout.fillWidth: true
            text: "Bagikan \"" + root.name + "\""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            font: Theme.titleLarge
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        SegmentedControl {
            Layout.fillWidth: true
            options: [
                {
                    "value": "workspace",
                    "label": "Workspace",
                    "glyph": "business"
                },
                {
                    "value": "public",
                    "label": "Publik",
                    "glyph": "public",
                    "enabled": root.publicAllowed
                }
            ]
            value: root.visibility
            onSelected: value => {
                if (value !== "public" || root.publicAllowed)
                    root.visibility = value;
            }
        }
        FieldCaption {
            Layout.fillWidth: true
            Layout.bottomMargin: -Theme.spaceS
            text: "Berlaku"
        }
        KitComboBox {
            objectName: "shareExpiry"
            Layout.fillWidth: true
            textRole: "label"
            valueRole: "value"
            Accessible.name: "Berlaku"
            model: [
                {
                    "value": 1,
                    "label": "1 jam"
                },
                {
                    "value": 24,
                    "label": "24 jam"
                },
                {
                    "value": 72,
                    "label": "3 hari"
                },
                {
                    "value": 168,
                    "label": "7 hari"
                },
                {
                    "value": 720,
                    "label": "30 hari"
                }
            ]
            currentIndex: [1, 24, 72, 168, 720].indexOf(root.expiry)
            onActivated: root.expiry = currentValue
        }
        KitTextField {
            id: pin

            Layout.fillWidth: true
            label: "PIN 4–12 angka (opsional)"
            leftPadding: Theme.sizeIcon + Theme.spaceL
            color: VeltoColors.text
            inputMethodHints: Qt.ImhDigitsOnly
            maximumLength: 12
            validator: RegularExpressionValidator {
                regularExpression: /[0-9]{0,12}/
            }
            onAccepted: email.forceActiveFocus()

            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: pin.labelRoom / 2
                x: Theme.spaceS
                glyph: "pin"
                tone: VeltoColors.muted
            }
        }
        KitTextField {
            id: email

            Layout.fillWidth: true
            label: "Kirim tautan ke email (opsional)"
            leftPadding: Theme.sizeIcon + Theme.spaceL
            color: VeltoColors.text
            inputMethodHints: Qt.ImhEmailCharactersOnly
            onAccepted: root.create()

            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: email.labelRoom / 2
                x: Theme.spaceS
                glyph: "mail"
                tone: VeltoColors.muted
            }
        }
        KitButton {
            objectName: "shareCreate"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL
            glyph: "link"
            text: "Buat tautan"
            fill: Theme.accent
            ink: Theme.textOnAccent
            onClicked: root.create()
        }
    }
}
