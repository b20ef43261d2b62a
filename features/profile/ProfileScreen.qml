pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// "Profil", the shell's fifth tab: the account card, the personal lines, the way into the
// editor, the interface settings, the signed-in devices and the sign-out.
Rectangle {
    id: root

    required property var route

    objectName: "profileScreen"
    color: VeltoColors.paper

    ProfileScreenState {
        id: profile

        objectName: "profileState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }

    SecurityCardsState {
        id: security

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }

    Component.onCompleted: profile.loadDevices()

    BusyIndicator {
        anchors.centerIn: parent
        visible: !profile.hasAccount
        running: visible
    }

    ScrollView {
        id: scroller

        anchors.fill: parent
        visible: profile.hasAccount
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroller.availableWidth, Theme.sizeSheetWidth + 2 * Theme.spaceL)
            x: (scroller.availableWidth - width) / 2
            spacing: Theme.spaceM

            Label {
                objectName: "profileTitle"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceXl
                Layout.leftMargin: Theme.spaceL
                text: "Profil"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.headlineMedium
                Accessible.role: Accessible.Heading
            }
            ProfileAccountCard {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                account: profile.account
                onEditRequested: editor.show("ProfileEditScreen.qml")
            }
            // The user's badges and streak, from the engagement feature; no space without data.
            Loader {
                objectName: "profileBadgeShelfSlot"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                Layout.preferredHeight: item ? item.implicitHeight : 0
                active: ProfileSlots.badgeShelf.toString().length > 0
                source: ProfileSlots.badgeShelf
            }
            SectionHeader {
                Layout.fillWidth: true
                padLeft: Theme.spaceL
                title: "Data diri"
            }
            SoftCard {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL

                Column {
                    width: parent.width

                    Repeater {
                        model: profile.items

                        ProfileInfoLine {
                            required property var modelData
                            required property int index

                            width: parent ? parent.width : 0
                            label: modelData.label
                            value: modelData.value
                            labelWidth: Theme.sizeLabelColumn
                            last: index === profile.items.length - 1
                        }
                    }
                }
            }
            KitButton {
                objectName: "profileEdit"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                glyph: "manage_accounts"
                text: "Ubah profil, foto & kanal login"
                fill: Theme.primary
                ink: Theme.textOnPrimary
                onClicked: editor.show("ProfileEditScreen.qml")
            }
            SoftCard {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                visible: profile.idCardEnabled

                MenuRow {
                    width: parent.width
                    glyph: "badge"
                    tone: Theme.accent
                    title: "Kartu Identitas (ID Card)"
                    subtitle: "ID Card digital ber-QR terverifikasi · simpan PNG & cetak PDF"
                    tappable: true
                    last: true
                    onActivated: VeltoOneAppState.router.push("/idcard")
                }
            }
            SoftCard {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL

                Column {
                    width: parent.width

                    MenuRow {
                        width: parent.width
                        glyph: "contact_page"
                        tone: Theme.accent
                        title: "Data Pribadi Saya"
                        subtitle: "Identitas KTP, NIK, rekening & dokumen — diverifikasi HR"
                        tappable: true
                        last: !profile.personalDataHrEnabled
                        onActivated: VeltoOneAppState.router.push("/personal-data")
                    }
                    MenuRow {
                        width: parent.width
                        visible: profile.personalDataHrEnabled
                        glyph: "checklist"
                        tone: VeltoColors.info
                        title: "Verifikasi Data Pribadi (HR)"
                        subtitle: "Antrean pengajuan, profil karyawan, audit & ekspor payroll"
                        tappable: true
                        last: true
                        onActivated: VeltoOneAppState.router.push("/personal-data/hr")
                    }
                }
            }
            SectionHeader {
                Layout.fillWidth: true
                padLeft: Theme.spaceL
                title: "Tampilan"
            }
            ProfileAppearanceCard {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                state: profile
            }
            SectionHeader {
                Layout.fillWidth: true
                padLeft: Theme.spaceL
                title: "Keamanan"
            }
            ProfileSecurityCards {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                state: security
            }
            SectionHeader {
                Layout.fillWidth: true
                padLeft: Theme.spaceL
                title: "Perangkat masuk"
            }
            ProfileDevices {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                state: profile
            }
            SectionHeader {
                Layout.fillWidth: true
                padLeft: Theme.spaceL
                title: "Privasi & akun"
            }
            ProfilePrivacyCard {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                state: security
            }
            KitButton {
                objectName: "profileSignOut"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                Layout.topMargin: Theme.spaceXl
                glyph: Theme.iconLogout
                text: "Keluar dari Velto Duz"
                ink: VeltoColors.bad
                outline: Qt.alpha(VeltoColors.bad, 0.35)
                onClicked: profile.signOut()
            }
            // The installed version name, from the application's own package information (the
            // build number after "+" is the update screen's); without it the line still shows,
            // with an empty version. It opens the update screen.
            TextLinkButton {
                objectName: "profileVersion"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.spaceL
                text: "Velto Duz v" + Qt.application.version.split("+")[0]
                ink: VeltoColors.faint
                font: Theme.bodySmall
                onClicked: VeltoOneAppState.router.push("/update")
            }
            Item {
                Layout.preferredHeight: Theme.spaceXxl + ShellInsets.bottom
            }
        }
    }

    ProfileFullPage {
        id: editor

        onClosed: profile.editorClosed()
    }
}
