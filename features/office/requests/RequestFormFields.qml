import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Office.Requests
import Velto.Widgets

// The trailing button of a menu row is a component the row creates, which cannot be bound, so the
// delegates here reach the form through root unbound.
// qmllint disable unqualified

// The inputs of the request form, top to bottom, each shown when the kind asks for it.
Column {
    id: root

    required property RequestFormState form
    readonly property var item: root.form.form
    readonly property var dates: root.item.dates ?? ({})
    readonly property var files: root.item.attachment ?? ({})

    signal pickDates
    signal pickTime(bool start)
    signal pickPeriod(bool first)
    signal addFiles

    spacing: Theme.spaceL

    SoftCard {
        width: root.width
        innerPadding: Theme.spaceL

        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: Theme.sizeRowIcon
                Layout.preferredHeight: Theme.sizeRowIcon
                radius: Theme.radiusNote
                color: VeltoColors.tint(CenterUi.tone(root.item.tone ?? "info"))

                KitIcon {
                    anchors.centerIn: parent
                    glyph: CenterUi.glyph(root.item.icon ?? "")
                    tone: CenterUi.tone(root.item.tone ?? "info")
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    width: parent.width
                    text: root.item.label ?? ""
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                }
                Label {
                    visible: text.length > 0
                    width: parent.width
                    text: root.item.description ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
            }
        }
    }
    Column {
        visible: (root.item.subtypes ?? []).length > 0
        width: root.width
        spacing: Theme.spaceS

        SectionHeader {
            title: root.item.subtypeHeading ?? ""
        }
        Flow {
            width: parent.width
            spacing: Theme.spaceS

            Repeater {
                model: root.item.subtypes ?? []

                delegate: KitChip {
                    id: subtype

                    required property var modelData

                    objectName: "subtype_" + subtype.modelData.value
                    text: subtype.modelData.label
                    chosen: subtype.modelData.selected
                    onClicked: root.form.chooseSubtype(subtype.modelData.value)
                }
            }
        }
    }
    Column {
        visible: root.item.showPeriods ?? false
        width: root.width
        spacing: Theme.spaceS

        SoftCard {
            width: parent.width

            Column {
                width: parent.width

                MenuRow {
                    objectName: "firstPeriod"
                    width: parent.width
                    glyph: "calendar_month"
                    title: root.item.firstPeriod ?? ""
                    subtitle: "Periode awal *"
                    tappable: true
                    onActivated: root.pickPeriod(true)
                }
                MenuRow {
                    objectName: "lastPeriod"
                    width: parent.width
                    glyph: "event_repeat"
                    title: root.item.lastPeriod ?? ""
                    subtitle: "Periode akhir (opsional)"
                    tappable: true
                    last: true
                    onActivated: root.pickPeriod(false)
                    trailing: Component {
                        RoundIconButton {
                            visible: root.item.hasLastPeriod ?? false
                            glyph: Theme.iconClose
                            tooltip: "Hapus periode akhir"
                            onClicked: root.form.clearLastPeriod()
                        }
                    }
                }
            }
        }
        SectionHeader {
            title: "Format"
        }
        SegmentedControl {
            width: parent.width
            options: [{
                    "value": "digital",
                    "label": "Digital (PDF)"
                }, {
                    "value": "cetak",
                    "label": "Cetak (kertas)"
                }]
            value: root.item.format ?? ""
            onSelected: value => root.form.setFormat(value)
        }
    }
    KitComboBox {
        objectName: "letterProject"
        visible: root.item.showProject ?? false
        width: root.width
        model: ["Semua projek"].concat(root.item.projects ?? [])
        displayText: currentIndex <= 0 ? "Projek: Semua projek" : "Projek: " + currentText
        onActivated: index => root.form.setProject(index <= 0 ? "" : currentText)
    }
    SoftCard {
        visible: root.dates.show ?? false
        width: root.width

        Column {
            width: parent.width

            MenuRow {
                objectName: "datesRow"
                width: parent.width
                glyph: "date_range"
                title: root.dates.value ?? ""
                subtitle: root.dates.caption ?? ""
                tappable: true
                last: !(root.dates.showHalfDay || root.dates.showHoursOnly || root.dates.showTimes)
                onActivated: root.pickDates()
            }
            SwitchRow {
                objectName: "halfDay"
                visible: root.dates.showHalfDay ?? false
                glyph: "timelapse"
                title: "Setengah hari"
                checked: root.dates.halfDay ?? false
                onSwitched: on => root.form.setHalfDay(on)
            }
            SwitchRow {
                objectName: "hoursOnly"
                visible: root.dates.showHoursOnly ?? false
                glyph: "schedule"
                title: "Hanya beberapa jam"
                subtitle: "Datang terlambat, pulang cepat, keluar sebentar"
                checked: root.dates.hoursOnly ?? false
                onSwitched: on => root.form.setHoursOnly(on)
            }
            RowLayout {
                visible: root.dates.showTimes ?? false
                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                height: visible ? implicitHeight + Theme.spaceM : 0
                spacing: Theme.spaceS

                KitButton {
                    objectName: "startTime"
                    text: root.dates.startTime ?? ""
                    glyph: "login"
                    onClicked: root.pickTime(true)
                }
                KitIcon {
                    glyph: "arrow_forward"
                    tone: VeltoColors.muted
                }
                KitButton {
                    objectName: "endTime"
                    text: root.dates.endTime ?? ""
                    glyph: "logout"
                    onClicked: root.pickTime(false)
                }
                Label {
                    objectName: "duration"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: root.dates.duration ?? ""
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                }
            }
        }
    }
    Rectangle {
        objectName: "balancePreview"
        visible: root.item.balance !== undefined
        width: root.width
        height: balanceRow.implicitHeight + 2 * Theme.spaceM
        radius: Theme.radiusNote
        color: root.item.balance?.bad ? VeltoColors.badSoft : VeltoColors.okSoft
        // Announced again as the days change, like a live region.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: balanceText.text

        RowLayout {
            id: balanceRow

            anchors.fill: parent
            anchors.margins: Theme.spaceM
            spacing: Theme.spaceS

            KitIcon {
                glyph: root.item.balance?.bad ? Theme.iconWarning : "account_balance_wallet"
                tone: root.item.balance?.bad ? VeltoColors.bad : VeltoColors.ok
            }
            Label {
                id: balanceText

                objectName: "balanceText"
                Layout.fillWidth: true
                text: root.item.balance?.text ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
                color: VeltoColors.text
            }
        }
    }
    FieldCaption {
        text: root.item.reasonLabel ?? ""
        filled: reason.text.length > 0
    }
    FieldScrollView {
        width: root.width
        minLines: 2
        maxLines: 5

        TextArea {
            id: reason

            objectName: "reason"
            placeholderText: (root.item.reasonLabel ?? "") + " — " + (root.item.reasonHint ?? "")
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            Accessible.name: root.item.reasonLabel ?? ""
            onTextChanged: root.form.setReason(text)
            Component.onCompleted: text = root.item.reason ?? ""
        }
    }
    Repeater {
        model: root.form.extraFields

        delegate: Column {
            id: extraField

            required property var modelData

            width: root.width

            FieldCaption {
                text: extraField.modelData.label
                filled: extra.text.length > 0
            }
            TextField {
                id: extra

                objectName: "extra_" + extraField.modelData.key
                width: parent.width
                placeholderText: extraField.modelData.label
                Accessible.name: extraField.modelData.label
                onTextEdited: root.form.setExtra(extraField.modelData.key, extra.text)
                Component.onCompleted: extra.text = extraField.modelData.text
            }
        }
    }
    SegmentedControl {
        visible: root.item.showLanguage ?? false
        width: root.width
        options: [{
                "value": "id",
                "label": "Bahasa Indonesia"
            }, {
                "value": "en",
                "label": "English"
            }]
        value: root.item.language ?? "id"
        onSelected: value => root.form.setLanguage(value)
    }
    Column {
        visible: root.item.showData ?? false
        width: root.width
        spacing: Theme.spaceS

        SectionHeader {
            title: "Data baru"
        }
        Label {
            width: parent.width
            text: "Isi hanya data yang ingin diubah. Perubahan diterapkan otomatis setelah disetujui HR."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.captionRegular
            color: VeltoColors.muted
        }
        Repeater {
            model: root.form.dataFields

            delegate: Column {
                id: dataField

                required property var modelData

                width: root.width

                FieldCaption {
                    text: dataField.modelData.label
                    filled: data.text.length > 0
                }
                TextField {
                    id: data

                    objectName: "data_" + dataField.modelData.key
                    width: parent.width
                    placeholderText: dataField.modelData.label
                    inputMethodHints: dataField.modelData.phone ? Qt.ImhDialableCharactersOnly : Qt.ImhNoAutoUppercase // qmllint disable
                    Accessible.name: dataField.modelData.label
                    onTextEdited: root.form.setData(dataField.modelData.key, data.text) // qmllint disable
                    Component.onCompleted: data.text = dataField.modelData.text
                }
            }
        }
    }
    RequestAttachments {
        visible: root.files.show ?? false
        width: root.width
        attachment: root.files
        onAdd: root.addFiles()
        onRemove: index => root.form.removeAttachment(index)
    }
    Rectangle {
        width: root.width
        height: routeRow.implicitHeight + 2 * Theme.spaceM
        radius: Theme.radiusNote
        color: VeltoColors.paper2

        RowLayout {
            id: routeRow

            anchors.fill: parent
            anchors.margins: Theme.spaceM
            spacing: Theme.spaceS

            KitIcon {
                glyph: "route"
                tone: VeltoColors.muted
            }
            Label {
                objectName: "approvalRoute"
                Layout.fillWidth: true
                text: root.item.route ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
        }
    }
    Label {
        visible: text.length > 0
        width: root.width
        text: root.item.attendanceNote ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.captionRegular
        color: VeltoColors.muted
    }
}
