pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// Who may see a file or folder: the whole workspace, or named accounts that may view or edit.
// Answers true when a change was saved; any other way of closing answers nothing.
VeltoSheet {
    id: root

    property string name

    // A saved change or a failure to tell.
    signal toast(string message, bool bad)

    function show(id, n, folder) {
        root.name = n;
        search.text = "";
        access.start(id, folder);
        root.open();
    }

    objectName: "driveAccessSheet"
    openFraction: 0.85
    onClosed: access.close()

    DriveAccessSheetState {
        id: access

        objectName: "driveAccessState"
        onToast: (message, bad) => root.toast(message, bad)
        onSaved: root.closeWith(true)
    }
    SheetHeader {
        id: accessHeader

        width: root.width
        title: "Atur akses"
        subtitle: (access.folder ? "Folder" : "File") + " · " + root.name

        Rectangle {
            width: 40
            height: 40
            radius: Theme.radiusControl
            color: VeltoColors.infoSoft

            KitIcon {
                anchors.centerIn: parent
                glyph: "shield"
                tone: VeltoColors.info
            }
        }
    }
    SkeletonList {
        visible: access.loading
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        height: 3 * Theme.sizeTap
        rowCount: 3
    }
    ErrorNote {
        visible: !access.loading && access.error !== ""
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        error: access.error
        canRetry: true
        onRetry: access.retry()
    }
    Flickable {
        id: flick

        visible: !access.loading && access.error === ""
        width: root.width
        // The skeleton and the error note stand in its place: it shares the body with the heading alone.
        height: Math.max(0, root.bodyHeight - accessHeader.height)
        contentHeight: list.implicitHeight
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: list

            width: flick.width
            spacing: Theme.spaceS

            Repeater {
                model: [
                    {
                        "key": "workspace",
                        "glyph": "business",
                        "title": "Seluruh workspace",
                        "text": "Semua pengguna VelDrive dapat melihat"
                    },
                    {
                        "key": "private",
                        "glyph": "lock_person",
                        "title": "Terbatas",
                        "text": "Hanya Anda dan akun yang dipilih"
                    }
                ]

                DriveVisibilityTile {
                    required property var modelData

                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceXl
                    Layout.rightMargin: Theme.spaceXl
                    glyph: modelData.glyph
                    label: modelData.title
                    subtitle: modelData.text
                    chosen: access.visibility === modelData.key
                    onClicked: access.setVisibility(modelData.key)
                }
            }
            Label {
                visible: access.folder
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                text: "Pengaturan berlaku juga untuk semua subfolder dan file di dalamnya."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            ColumnLayout {
                visible: access.visibility === "private"
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Label {
                    Layout.leftMargin: Theme.spaceXl
                    Layout.topMargin: Theme.spaceM
                    text: "ANGGOTA (" + access.members.length + ")"
                    textFormat: Text.PlainText
                    font: Theme.labelSmall
                    color: VeltoColors.muted
                }
                Label {
                    visible: access.members.length === 0
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceXl
                    Layout.rightMargin: Theme.spaceXl
                    text: "Belum ada akun yang ditambahkan — hanya Anda yang bisa mengakses."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                }
                Repeater {
                    model: access.members

                    DriveAccessPerson {
                        required property var modelData

                        Layout.fillWidth: true
                        member: true
                        name: modelData.name
                        email: modelData.email
                        initials: modelData.initials
                        editor: modelData.editor
                        onToggled: access.toggle(modelData.userId)
                        onEditorChosen: editor => access.setEditor(modelData.userId, editor)
                    }
                }
                TextField {
                    id: search

                    objectName: "driveAccessSearch"
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceXl
                    Layout.rightMargin: Theme.spaceXl
                    placeholderText: "Cari nama atau email akun…"
                    placeholderTextColor: VeltoColors.faint
                    color: VeltoColors.text
                    leftPadding: Theme.sizeIcon + Theme.spaceL
                    onTextEdited: access.search(search.text)

                    KitIcon {
                        x: Theme.spaceXs
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "person_search"
                        tone: VeltoColors.muted
                    }
                }
                Label {
                    visible: access.candidatesNote !== ""
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceXl
                    text: access.candidatesNote
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                }
                Repeater {
                    model: access.candidates

                    DriveAccessPerson {
                        required property var modelData

                        Layout.fillWidth: true
                        name: modelData.name
                        email: modelData.email
                        initials: modelData.initials
                        onToggled: access.toggle(modelData.id)
                    }
                }
            }
        }
    }
    // The save button stays under the list, in sight however long the members run.
    footer: Item {
        width: root.width
        implicitHeight: save.implicitHeight + Theme.spaceS + Theme.spaceL

        KitButton {
            id: save

            objectName: "driveAccessSave"
            x: Theme.spaceXl
            y: Theme.spaceS
            width: root.width - 2 * Theme.spaceXl
            text: "Simpan akses"
            glyph: "verified_user"
            busy: access.saving
            fill: Theme.accent
            ink: Theme.textOnAccent
            enabled: !access.loading && !access.saving && access.error === ""
            onClicked: access.save()
        }
    }
}
