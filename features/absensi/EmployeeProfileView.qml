pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One employee's attendance profile, read only: who, the assignment, contact, personal data and
// the project history.
ColumnLayout {
    id: root

    // As the profile state gives it: {header, employment, contact, personal, timeline}.
    property var view: ({})
    // The caller's own sections, placed right under the header card.
    property alias extras: extraColumn.data

    spacing: Theme.spaceM

    HeroCard {
        Layout.fillWidth: true

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            Rectangle {
                Layout.alignment: Qt.AlignHCenter // qmllint disable
                Layout.preferredWidth: 94
                Layout.preferredHeight: 94
                radius: width / 2
                color: VeltoColors.kraft
                Accessible.ignored: true

                AvatarCircle {
                    anchors.centerIn: parent
                    size: 88
                    source: root.view.header?.photo ?? ""
                    initials: root.view.header?.initials ?? ""
                }
            }
            Label {
                objectName: "profileName"
                Layout.fillWidth: true
                text: root.view.header?.name ?? ""
                textFormat: Text.PlainText
                font: Theme.headlineSmall
                color: Theme.textOnDark
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                text: root.view.header?.subtitle ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: Theme.fade(Theme.textOnDark, 0.75)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Row {
                Layout.alignment: Qt.AlignHCenter // qmllint disable
                spacing: Theme.spaceXsS

                Badge2 {
                    objectName: "profileStatus"
                    text: root.view.header?.statusText ?? ""
                    tone: root.view.header?.active === false ? Theme.warningOnDark : Theme.successOnDark
                }
                Badge2 {
                    visible: (root.view.header?.role ?? "").length > 0
                    text: root.view.header?.role ?? ""
                    tone: VeltoColors.kraft
                }
            }
        }
    }
    ColumnLayout {
        id: extraColumn

        visible: extraColumn.children.length > 0
        Layout.fillWidth: true
        spacing: Theme.spaceM
    }
    ProfileSection {
        Layout.fillWidth: true
        title: "Kepegawaian"
        rows: root.view.employment ?? []
    }
    ProfileSection {
        Layout.fillWidth: true
        title: "Kontak"
        rows: root.view.contact ?? []
    }
    SectionHeader {
        Layout.fillWidth: true
        padTop: Theme.spaceL
        title: "Data diri"
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceL

        Column {
            width: parent.width
            spacing: Theme.spaceM

            Repeater {
                model: root.view.personal ?? []

                delegate: RowLayout {
                    id: field

                    required property var modelData

                    width: parent ? parent.width : 0

                    Label {
                        Layout.preferredWidth: 130
                        Layout.alignment: Qt.AlignTop // qmllint disable
                        text: field.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                        wrapMode: Text.Wrap
                    }
                    Label {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop // qmllint disable
                        text: field.modelData.value
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        padTop: Theme.spaceL
        title: "Riwayat projek"
    }
    EmptyNote {
        visible: (root.view.timeline ?? []).length === 0
        Layout.fillWidth: true
        glyph: "history"
        title: "Belum ada riwayat"
        message: "Riwayat penugasan projek akan tampil di sini."
    }
    SoftCard {
        visible: (root.view.timeline ?? []).length > 0
        Layout.fillWidth: true
        innerPadding: Theme.spaceL

        Column {
            width: parent.width

            Repeater {
                model: root.view.timeline ?? []

                delegate: TimelineEntry {
                    required property var modelData

                    width: parent ? parent.width : 0
                    entry: modelData
                }
            }
        }
    }
}
