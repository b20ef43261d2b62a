import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Drive
import Velto.Sign
import Velto.Widgets

// qmllint disable

// "Tanda tangani PDF": the letter's details, its signers, where each one signs, and the review
// that sends it. While a send runs a layer with its progress covers the steps.
Rectangle {
    id: root

    property var source: ({})
    property string title: "Tanda tangani PDF"

    signal backRequested
    signal signingRequested(var letter)
    signal finished(var letter, var source, bool signedNow)

    function answerSigning(ok: bool) {
        signFlow.answerSigning(ok);
    }

    objectName: "signPdfScreen"
    color: VeltoColors.paper
    Component.onCompleted: signFlow.start(root.source)

    SignPdfState {
        id: signFlow

        objectName: "signPdfState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onTypesReady: types => {
            typeSheet.types = types;
            typeSheet.open();
        }
        onFailed: (text, held, route) => {
            failure.message = text;
            failure.held = held;
            failure.route = route;
            failure.open();
        }
        onSigningRequested: letter => root.signingRequested(letter)
        onFinished: (letter, source, signedNow) => root.finished(letter, source, signedNow)
    }
    BigAppBar {
        id: bar

        objectName: "signPdfBar"
        width: parent.width
        title: root.title
        canGoBack: true
        onBack: root.backRequested()
    }
    Column {
        anchors.centerIn: parent
        visible: signFlow.loading
        spacing: Theme.spaceM

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: signFlow.loading
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: signFlow.status.length > 0 ? signFlow.status : "Menyiapkan dokumen…"
            textFormat: Text.PlainText
            color: VeltoColors.muted
        }
    }
    CenterErrorView {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        visible: !signFlow.loading && Object.keys(signFlow.failure).length > 0
        failure: signFlow.failure
        canRetry: true
        onRetry: signFlow.retry()
    }
    Item {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        visible: !signFlow.loading && Object.keys(signFlow.failure).length === 0

        ColumnLayout {
            id: column

            x: (body.width - width) / 2
            width: Math.min(body.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            height: body.height
            spacing: Theme.spaceM

            SignStepBar {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS
                current: signFlow.step
            }
            SignNotice {
                objectName: "signRightsNotice"
                Layout.fillWidth: true
                visible: !signFlow.canCreate
                glyph: "lock"
                tone: VeltoColors.warn
                ground: VeltoColors.warnSoft
                text: "Akun Center Anda belum punya izin membuat/mengubah surat. Minta admin menambahkan peran Persuratan."
            }
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: [details, signersStep, placementStep, reviewStep][signFlow.step]
            }
        }
        Rectangle {
            objectName: "signBusyLayer"
            anchors.fill: parent
            visible: signFlow.busy
            color: VeltoColors.scrim

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
            }
            SoftCard {
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.spaceXl, 320)
                innerPadding: Theme.spaceL

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    BusyIndicator {
                        running: signFlow.busy
                    }
                    Label {
                        Layout.fillWidth: true
                        text: signFlow.status
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.text
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: signFlow.status
                    }
                }
            }
        }
    }
    Rectangle {
        id: bottomBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: body.visible
        height: visible ? buttons.implicitHeight + 2 * Theme.spaceM : 0
        color: VeltoColors.surface

        Rectangle {
            width: parent.width
            height: 1
            color: VeltoColors.line
        }
        RowLayout {
            id: buttons

            x: (parent.width - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            KitButton {
                objectName: "signBack"
                visible: signFlow.step >= 1
                enabled: !signFlow.busy
                text: "Kembali"
                onClicked: signFlow.back()
            }
            Item {
                Layout.fillWidth: true
            }
            KitButton {
                objectName: "signNext"
                visible: signFlow.step <= 2
                enabled: signFlow.canNext
                fill: VeltoColors.text
                ink: VeltoColors.paper
                text: "Lanjut"
                onClicked: signFlow.next()
            }
            KitButton {
                objectName: "signSend"
                visible: signFlow.step === 3
                enabled: !signFlow.busy && signFlow.canCreate
                fill: Theme.accent
                ink: Theme.callInk
                glyph: "verified_user"
                text: signFlow.sendLabel
                onClicked: signFlow.submit()
            }
        }
    }
    Component {
        id: details

        SignDetailsStep {
            flow: signFlow
            onDateRequested: dayPicker.openOn(signFlow.date)
        }
    }
    Component {
        id: signersStep

        SignSignersStep {
            flow: signFlow
            onAddRequested: {
                userPicker.picker = signFlow.userPicker();
                userPicker.open();
            }
            onRoleRequested: index => {
                role.index = index;
                role.open();
            }
        }
    }
    Component {
        id: placementStep

        SignPlacementStep {
            flow: signFlow
        }
    }
    Component {
        id: reviewStep

        SignReviewStep {
            flow: signFlow
        }
    }
    DatePickerDialog {
        id: dayPicker

        parent: Overlay.overlay
        onPicked: picked => signFlow.setDate(picked)
    }
    SearchPickerSheet {
        id: userPicker

        objectName: "signUserPicker"
        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                signFlow.addSigner(value);
        }
    }
    VeltoSheet {
        id: typeSheet

        property var types: []

        objectName: "signTypeSheet"
        parent: Overlay.overlay
        title: "Jenis surat (menentukan nomor)"
        onFinished: value => {
            if (value !== undefined)
                signFlow.chooseType(value);
        }

        EmptyNote {
            width: typeSheet.width
            visible: typeSheet.types.length === 0
            glyph: "local_offer"
            title: "Belum ada jenis surat"
            message: "Admin Persuratan perlu menambahkan jenis surat keluar di Velto Center."
        }
        Repeater {
            model: typeSheet.types

            SheetAction {
                required property var modelData

                width: typeSheet.width
                glyph: modelData.chosen ? "check" : "local_offer"
                tone: modelData.chosen ? VeltoColors.ok : VeltoColors.ink3
                label: modelData.title
                subtitle: modelData.subtitle
                onClicked: typeSheet.closeWith(modelData)
            }
        }
    }
    KitDialog {
        id: role

        property int index: -1

        objectName: "signRoleDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spaceL, 420)
        modal: true
        title: "Jabatan / peran"
        onAboutToShow: {
            roleField.text = signFlow.roleOf(role.index);
            roleField.forceActiveFocus();
        }

        TextField {
            id: roleField

            objectName: "signRoleField"
            width: parent.width
            maximumLength: 120
            placeholderText: "mis. Direktur, Manajer Proyek"
            onAccepted: {
                signFlow.setRole(role.index, roleField.text);
                role.close();
            }
        }
        footer: DialogFooter {
            confirmLabel: "Simpan"
            confirmName: "signRoleSave"
        }
        onAccepted: signFlow.setRole(role.index, roleField.text)
    }
    KitDialog {
        id: failure

        property string message
        property bool held: false
        property string route

        objectName: "signFailureDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spaceL, 440)
        modal: true

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceM

            KitIcon {
                Layout.alignment: Qt.AlignHCenter
                glyph: "error"
                size: 40
                tone: VeltoColors.bad
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "Belum berhasil"
                textFormat: Text.PlainText
                font: Theme.dialogTitle
                color: VeltoColors.text
            }
            Label {
                objectName: "signFailureText"
                Layout.fillWidth: true
                text: failure.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
            }
        }
        footer: DialogFooter {
            cancelLabel: "Tutup"
            confirmLabel: "Buka draf"
            confirmName: "signFailureOpen"
            confirmShown: failure.held
            confirmCloses: false
            onConfirmClicked: {
                failure.close();
                VeltoOneAppState.router.push(failure.route);
            }
        }
    }
}
