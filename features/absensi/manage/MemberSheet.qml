pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// One member's day in full: code, position and shift, the remark, the exception, the two photos,
// and the ways on: the profile and the correction.
VeltoSheet {
    id: root

    // {name, kode, line, remark, hasCard, card, photoIn, photoOut, ...}
    property var member: ({})
    property bool canOpenProfile: true

    signal profile(var member)
    signal correct(var member)

    objectName: "memberSheet"
    parent: Overlay.overlay

    Flickable {
        width: root.width
        height: Math.min(content.implicitHeight + Theme.spaceXl, (root.parent ? root.parent.height : 800) * 0.85)
        implicitHeight: height
        contentHeight: content.implicitHeight + Theme.spaceXl
        clip: true

        ColumnLayout {
            id: content

            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            spacing: Theme.spaceM

            Label {
                objectName: "memberSheetName"
                Layout.fillWidth: true
                text: root.member.name ?? ""
                textFormat: Text.PlainText
                font: Theme.titleLarge
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "memberSheetLine"
                Layout.fillWidth: true
                text: root.member.line ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                visible: (root.member.remark ?? "").length > 0
                text: root.member.remark ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            ExceptionDetailCard {
                Layout.fillWidth: true
                visible: root.member.hasCard === true
                card: root.member.hasCard === true ? root.member.card : ({
                        "title": "",
                        "status": "",
                        "tone": "warn",
                        "rows": []
                    })
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceSM

                AbsPhoto {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 240
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    label: "Foto masuk"
                    source: root.member.photoIn ?? ""
                }
                AbsPhoto {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 240
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    label: "Foto pulang"
                    source: root.member.photoOut ?? ""
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceSM

                KitButton {
                    objectName: "memberProfile"
                    Layout.fillWidth: true
                    visible: root.canOpenProfile
                    glyph: Theme.iconPerson
                    text: "Profil"
                    onClicked: {
                        const member = root.member;
                        root.close();
                        root.profile(member);
                    }
                }
                AccentButton {
                    objectName: "memberCorrect"
                    Layout.fillWidth: true
                    glyph: "edit_calendar"
                    text: "Koreksi"
                    onClicked: {
                        const member = root.member;
                        root.close();
                        root.correct(member);
                    }
                }
            }
        }
    }
}
