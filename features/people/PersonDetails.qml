import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.People

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The profile below its contact bar: the work information, the projects, for HR the roles, the
// data sources and the HR buttons, the biography and the colleagues.
ColumnLayout {
    id: root

    required property var profile
    required property PersonScreenState state
    readonly property var projects: root.profile.projects ?? ({})
    readonly property var sources: root.profile.sources ?? ({})
    readonly property var colleagues: root.profile.colleagues ?? ({})

    spacing: Theme.spaceS

    SectionHeader {
        Layout.fillWidth: true
        title: "Informasi kerja"
    }
    SoftCard {
        objectName: "personInfo"
        Layout.fillWidth: true

        Column {
            width: parent.width

            Repeater {
                model: root.profile.info ?? []

                MenuRow {
                    required property var modelData
                    required property int index

                    objectName: "info_" + modelData.label
                    width: parent.width
                    glyph: modelData.glyph
                    tone: VeltoColors.ink3
                    title: modelData.value
                    subtitle: modelData.label
                    tappable: modelData.copyable || modelData.location.length > 0 || modelData.link.length > 0
                    last: index === (root.profile.info ?? []).length - 1
                    trailing: modelData.copyable ? copyMark : null
                    onActivated: {
                        if (modelData.location.length > 0)
                            root.state.open(modelData.location);
                        else if (modelData.link.length > 0)
                            root.state.openLink(modelData.link);
                        else if (modelData.copyable)
                            root.state.copyRow(modelData.label, modelData.value);
                    }
                }
            }
        }
    }
    Component {
        id: copyMark

        KitIcon {
            glyph: Theme.iconCopy
            size: Theme.sizeIconSmall
            tone: VeltoColors.faint
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceM
        visible: root.projects.mode === "history" || root.projects.mode === "chips"
        title: root.projects.mode === "history" ? "Riwayat projek" : "Projek aktif"
        actionLabel: root.projects.count ?? ""
    }
    SoftCard {
        Layout.fillWidth: true
        visible: root.projects.mode === "history"

        Column {
            width: parent.width

            Repeater {
                model: root.projects.mode === "history" ? root.projects.rows : []

                MenuRow {
                    required property var modelData
                    required property int index

                    width: parent.width
                    glyph: modelData.running ? "work_outline" : "work_history"
                    tone: modelData.running ? VeltoColors.accentCenter : VeltoColors.faint
                    title: modelData.title
                    subtitle: modelData.subtitle
                    last: index === root.projects.rows.length - 1
                }
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        visible: root.projects.mode === "chips"
        spacing: Theme.spaceS

        Repeater {
            model: root.projects.mode === "chips" ? root.projects.rows : []

            KitChip {
                required property var modelData

                text: modelData.text
                glyph: "work_outline"
                enabled: modelData.location.length > 0
                onClicked: root.state.open(modelData.location)
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceM
        visible: (root.profile.appRoles ?? []).length > 0
        title: "Akses aplikasi"
    }
    Flow {
        Layout.fillWidth: true
        visible: (root.profile.appRoles ?? []).length > 0
        spacing: Theme.spaceXs

        Repeater {
            model: root.profile.appRoles ?? []

            Badge2 {
                required property string modelData

                text: modelData
                tone: VeltoColors.info
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceM
        visible: root.sources.line !== undefined
        title: "Sumber data"
    }
    SoftCard {
        Layout.fillWidth: true
        visible: root.sources.line !== undefined
        innerPadding: Theme.spaceL

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            Label {
                text: root.sources.line ?? ""
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.ink3
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Repeater {
                    model: root.sources.badges ?? []

                    Badge2 {
                        required property var modelData

                        text: modelData.text
                        tone: modelData.locked ? VeltoColors.kraftDark : VeltoColors.ink3
                    }
                }
            }
        }
    }
    KitButton {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceM
        visible: root.profile.hrButtons === true
        text: "Data pribadi (HR)"
        glyph: "checklist"
        onClicked: root.state.openHrData()
    }
    KitButton {
        Layout.fillWidth: true
        visible: root.profile.hrButtons === true
        text: "ID Card (lihat & cetak)"
        glyph: "badge"
        onClicked: root.state.openIdCard()
    }
    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceM
        visible: (root.profile.bio ?? "").length > 0
        title: "Tentang"
    }
    SoftCard {
        Layout.fillWidth: true
        visible: (root.profile.bio ?? "").length > 0
        innerPadding: Theme.spaceL

        Label {
            width: parent.width
            text: root.profile.bio ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: VeltoColors.text
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceM
        visible: root.colleagues.title !== undefined
        title: root.colleagues.title ?? ""
        actionLabel: root.colleagues.seeAll === true ? "Lihat semua" : ""
        onAction: root.state.seeDepartment()
    }
    ListView {
        objectName: "personColleagues"
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.sizeAvatarProfile + Theme.sizeTap
        visible: root.colleagues.title !== undefined
        orientation: ListView.Horizontal
        spacing: Theme.spaceSM
        clip: true
        // A list to a screen reader, with its own place: the colleagues it scrolled out of
        // sight lie outside it.
        Accessible.role: Accessible.List
        Accessible.name: root.colleagues.title ?? ""
        model: root.colleagues.items ?? []

        delegate: AbstractButton {
            id: tile

            required property var modelData

            objectName: "colleague_" + tile.modelData.id
            width: Theme.sizeTap * 1.7
            height: ListView.view ? ListView.view.height : 0
            Accessible.role: Accessible.Button
            Accessible.name: tile.modelData.firstName
            onClicked: root.state.openColleague(tile.modelData.id)
            background: Item {}

            contentItem: ColumnLayout {
                spacing: Theme.spaceXxs

                PersonAvatar {
                    launcher: tile
                    personId: tile.modelData.id
                    Layout.alignment: Qt.AlignHCenter
                    size: Theme.sizeTap * 1.25
                    source: tile.modelData.avatarUrl
                    initials: tile.modelData.initials
                    Accessible.ignored: true
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: tile.modelData.firstName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.labelMedium
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: tile.modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.micro
                    color: VeltoColors.ink3
                }
            }
        }
    }
}
