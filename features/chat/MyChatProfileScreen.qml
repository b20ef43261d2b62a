import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// "Profil VeChat": the user's chat name, status, bio and photo, the own posts, the account data
// and the way to the full profile on the sign-on portal.
Rectangle {
    id: root

    signal closeRequested

    objectName: "myChatProfileScreen"
    color: VeltoColors.paper

    MyChatProfileScreenState {
        id: profile

        objectName: "profileState"
        onCropRequested: path => cropPage.show(path)
    }
    Component.onCompleted: profile.load()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 60
            color: VeltoColors.surface

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spaceXs
                anchors.rightMargin: Theme.spaceL

                KitToolButton {
                    objectName: "profileBack"
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.sizeIcon
                    text: Theme.iconBack
                    ToolTip.visible: hovered
                    ToolTip.text: "Kembali"
                    Accessible.name: "Kembali"
                    onClicked: root.closeRequested()
                }
                Label {
                    objectName: "profileTitle"
                    Layout.fillWidth: true
                    text: "Profil VeChat"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font.pointSize: Theme.appBarTitle.pointSize
                    font.weight: Font.Bold
                    Accessible.role: Accessible.Heading
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: VeltoColors.lineSoft
            }
        }
        ColumnLayout {
            objectName: "profileSkeleton"
            Layout.fillWidth: true
            Layout.maximumWidth: Theme.sizeFormWidth
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: Theme.spaceL
            visible: profile.loading
            spacing: Theme.spaceM
            Accessible.name: "Memuat profil"

            Skeleton {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 112
                implicitHeight: 112
                cornerRadius: 56
            }
            Skeleton {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 180
                implicitHeight: 16
            }
            Repeater {
                model: [54, 54, 110]
                delegate: Skeleton {
                    required property int modelData

                    Layout.fillWidth: true
                    implicitHeight: modelData
                    cornerRadius: Theme.radiusControl
                }
            }
            SkeletonList {
                Layout.fillWidth: true
                rowCount: 2
            }
        }
        ErrorState {
            objectName: "profileError"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !profile.loading && profile.errorText.length > 0
            error: profile.errorText
            defaultTitle: "Gagal memuat"
            canRetry: true
            onRetry: profile.load()
        }
        ScrollView {
            id: scroller

            objectName: "profileBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !profile.loading && profile.errorText.length === 0
            contentWidth: availableWidth

            ColumnLayout {
                width: Math.min(scroller.availableWidth, Theme.sizeFormWidth + 2 * Theme.spaceL)
                x: (scroller.availableWidth - width) / 2
                spacing: 0

                MyChatProfileHeader {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXl
                    profile: profile
                    onChangePhoto: photoSheet.open()
                }
                SectionTitle {
                    Layout.leftMargin: Theme.spaceL
                    title: "Profil"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceL
                    Layout.rightMargin: Theme.spaceL
                    spacing: Theme.spaceS

                    ChatProfileField {
                        Layout.fillWidth: true
                        label: "Nama tampilan"
                        hint: "Nama yang terlihat di VeChat"
                        glyph: "badge"
                        limit: 120
                        text: profile.name
                        onEdited: text => profile.name = text
                    }
                    ChatProfileField {
                        Layout.fillWidth: true
                        label: "Status saat ini"
                        hint: "Contoh: Sedang di lapangan"
                        glyph: "lightbulb"
                        limit: 140
                        text: profile.status
                        onEdited: text => profile.status = text
                    }
                    ChatProfileField {
                        Layout.fillWidth: true
                        label: "Bio"
                        hint: "Ceritakan sedikit tentang Anda"
                        glyph: "notes"
                        limit: 1000
                        lines: 4
                        text: profile.bio
                        onEdited: text => profile.bio = text
                    }
                    KitButton {
                        objectName: "saveProfile"
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spaceS
                        text: "Simpan profil"
                        glyph: Theme.iconCheck
                        fill: Theme.primary
                        ink: Theme.textOnPrimary
                        busy: profile.saving
                        enabled: !profile.saving
                        onClicked: profile.save()
                    }
                }
                SectionTitle {
                    Layout.leftMargin: Theme.spaceL
                    title: "Komunitas"
                }
                // The community's own card, loaded by address because the community feature
                // builds on the chat; this page, shown above the navigation, closes when the
                // card opens a community screen.
                Loader {
                    id: socialCard

                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceL
                    Layout.rightMargin: Theme.spaceL
                    source: "qrc:/qt/qml/Velto/Social/MySocialSection.qml"
                }
                Connections {
                    target: socialCard.item
                    ignoreUnknownSignals: true

                    function onOpened() {
                        root.closeRequested();
                    }
                }
                SectionTitle {
                    Layout.leftMargin: Theme.spaceL
                    title: "Akun"
                }
                MyChatAccountCard {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceL
                    Layout.rightMargin: Theme.spaceL
                    rows: profile.accountRows
                    onOpenSso: profile.openSso()
                }
                Item {
                    Layout.preferredHeight: Theme.spaceXxxl
                }
            }
        }
    }

    VeltoSheet {
        id: photoSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                profile.pickPhoto(value);
        }

        MenuRow {
            objectName: "pickGallery"
            width: photoSheet.width
            glyph: "photo_library"
            title: "Pilih dari galeri"
            tappable: true
            onActivated: photoSheet.closeWith("gallery")
        }
        MenuRow {
            objectName: "pickCamera"
            width: photoSheet.width
            glyph: "photo_camera"
            title: "Ambil foto"
            tappable: true
            last: true
            onActivated: photoSheet.closeWith("camera")
        }
    }

    // The crop page above everything; it answers once, with a file or nothing.
    Popup {
        id: cropPage

        // A page over the window, on an opaque ground of its own: the style draws one through a
        // shadow effect that the software renderer leaves out.
        background: Rectangle {
            color: VeltoColors.paper
        }

        property string picked
        property bool answered: false

        function show(path: string) {
            cropPage.picked = path;
            cropPage.answered = false;
            cropLoader.active = true;
            cropPage.open();
        }
        function answer(file: string) {
            if (cropPage.answered)
                return;
            cropPage.answered = true;
            profile.cropFinished(file);
            cropPage.close();
        }

        objectName: "cropPage"
        parent: Overlay.overlay
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        modal: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        onClosed: {
            cropPage.answer("");
            cropLoader.active = false;
        }

        contentItem: Loader {
            id: cropLoader

            active: false
            focus: true
            sourceComponent: AvatarCropScreen {
                path: cropPage.picked
                onCloseRequested: cropPage.answer("")
                onCropped: file => cropPage.answer(file)
            }
        }
    }
}
