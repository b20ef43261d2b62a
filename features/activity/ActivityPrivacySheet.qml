import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// The location privacy notice: ask(readOnly) answers through answered(ok); with consent already
// given (and not read-only) it answers true without showing anything.
Item {
    id: root

    signal answered(bool ok)

    function ask(readOnly: bool) {
        privacy.ask(readOnly);
    }

    ActivityPrivacy {
        id: privacy

        objectName: "activityPrivacy"
        onShowSheet: sheet.open()
        onAnswered: ok => root.answered(ok)
    }
    VeltoSheet {
        id: sheet

        objectName: "activityPrivacySheet"
        parent: Overlay.overlay
        title: privacy.title
        onFinished: value => privacy.closed(value)

        Column {
            width: sheet.width
            padding: Theme.spaceXl
            topPadding: 0
            spacing: Theme.spaceM

            Repeater {
                model: privacy.points

                Row {
                    required property string modelData

                    width: sheet.width - 2 * Theme.spaceXl
                    spacing: Theme.spaceSM

                    KitIcon {
                        glyph: "shield"
                        size: 18
                        tone: Theme.accent
                    }
                    Label {
                        width: parent.width - 18 - Theme.spaceSM
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        text: parent.modelData
                    }
                }
            }
            Label {
                width: sheet.width - 2 * Theme.spaceXl
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                text: privacy.versionLine
            }
            AccentButton {
                objectName: "activityPrivacyAgree"
                visible: !privacy.accepted
                glyph: "check"
                text: "Saya mengerti & setuju"
                onClicked: sheet.closeWith(true)
            }
            KitButton {
                objectName: "activityPrivacyWithdraw"
                visible: privacy.accepted
                text: "Tarik persetujuan"
                onClicked: sheet.closeWith(false)
            }
        }
    }
}
