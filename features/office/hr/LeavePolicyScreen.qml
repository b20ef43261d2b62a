import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Office.Hr
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The company's leave rules: quota, carry-over and its expiry, service length, pro-rating,
// negative balances, the weekdays that count, the doctor's note, approvals and attendance.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Kebijakan cuti"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            color: VeltoColors.paper

            LeavePolicyState {
                id: policy

                objectName: "policyState"
                onToast: (message, bad) => toast.show(message, bad, "", null)
            }
            component Stepper: RowLayout {
                id: stepper

                // {key, label, text, canMinus, canPlus} of the state's steppers.
                property var modelData: ({
                        "key": "",
                        "label": "",
                        "text": "",
                        "canMinus": false,
                        "canPlus": false
                    })
                property bool busy: false

                signal stepped(int delta)

                Layout.fillWidth: true
                spacing: Theme.spaceS

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: stepper.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                    }
                    Label {
                        objectName: "stepValue_" + stepper.modelData.key
                        text: stepper.modelData.text
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.ink3
                    }
                }
                RoundIconButton {
                    objectName: "minus_" + stepper.modelData.key
                    glyph: "remove"
                    tooltip: "Kurangi " + stepper.modelData.label
                    enabled: stepper.modelData.canMinus && !stepper.busy
                    opacity: enabled ? 1 : 0.4
                    onClicked: stepper.stepped(-1)
                }
                RoundIconButton {
                    objectName: "plus_" + stepper.modelData.key
                    glyph: "add"
                    tooltip: "Tambah " + stepper.modelData.label
                    enabled: stepper.modelData.canPlus && !stepper.busy
                    opacity: enabled ? 1 : 0.4
                    onClicked: stepper.stepped(1)
                }
            }
            component PolicySwitch: RowLayout {
                id: toggle

                // {key, label, subtitle, on} of the state's switches.
                property var modelData: ({
                        "key": "",
                        "label": "",
                        "subtitle": "",
                        "on": false
                    })
                property bool busy: false

                signal toggled(bool on)

                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: toggle.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                    }
                    Label {
                        visible: toggle.modelData.subtitle.length > 0
                        Layout.fillWidth: true
                        text: toggle.modelData.subtitle
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.ink3
                        wrapMode: Text.Wrap
                    }
                }
                KitSwitch {
                    objectName: "switch_" + toggle.modelData.key
                    checked: toggle.modelData.on
                    enabled: !toggle.busy
                    Accessible.name: toggle.modelData.label
                    onToggled: toggle.toggled(checked)
                }
            }
            BigAppBar {
                id: bar

                objectName: "policyBar"
                width: parent.width
                title: "Kebijakan cuti"
                canGoBack: true
                onBack: CenterUi.back()
            }
            Flickable {
                id: flick

                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: saveBar.top
                contentHeight: body.implicitHeight + 2 * Theme.spaceXxl
                boundsBehavior: Flickable.DragOverBounds
                clip: true

                ColumnLayout {
                    id: body

                    x: Theme.spaceL
                    y: Theme.spaceS
                    width: flick.width - 2 * Theme.spaceL
                    spacing: Theme.spaceSM

                    SkeletonList {
                        visible: policy.phase === "loading"
                        Layout.fillWidth: true
                        rowCount: 3
                    }
                    CenterErrorView {
                        visible: policy.phase === "failed"
                        Layout.fillWidth: true
                        failure: policy.failure
                        canRetry: true
                        onRetry: policy.reload()
                    }
                    SectionHeader {
                        visible: policy.phase === "shown"
                        Layout.fillWidth: true
                        title: "Cuti tahunan"
                    }
                    SoftCard {
                        visible: policy.phase === "shown"
                        Layout.fillWidth: true
                        innerPadding: Theme.spaceML

                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.spaceM

                            Stepper {
                                modelData: policy.steppers.find(s => s.key === "annual_quota") ?? modelData
                                busy: policy.saving
                                onStepped: delta => policy.step("annual_quota", delta)
                            }
                            Stepper {
                                modelData: policy.steppers.find(s => s.key === "carry_over_max") ?? modelData
                                busy: policy.saving
                                onStepped: delta => policy.step("carry_over_max", delta)
                            }
                            AbstractButton {
                                id: expiryRow

                                objectName: "expiryRow"
                                Layout.fillWidth: true
                                enabled: !policy.saving
                                Accessible.role: Accessible.Button
                                Accessible.name: "Carry-over hangus setelah: " + policy.expiryText
                                onClicked: expirySheet.open()

                                contentItem: RowLayout {
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: Theme.spaceXxs

                                        Label {
                                            text: "Carry-over hangus setelah"
                                            textFormat: Text.PlainText
                                            font: Theme.listTitle
                                            color: VeltoColors.text
                                        }
                                        Label {
                                            objectName: "expiryText"
                                            text: policy.expiryText
                                            textFormat: Text.PlainText
                                            font: Theme.bodySmall
                                            color: VeltoColors.ink3
                                        }
                                    }
                                    KitIcon {
                                        glyph: "expand_more"
                                        tone: VeltoColors.muted
                                    }
                                }
                                background: Rectangle {
                                    color: Theme.transparent
                                    border.width: expiryRow.visualFocus ? Theme.sizeFocusRing : 0
                                    border.color: Theme.focusRing
                                    radius: Theme.radiusControl
                                }
                            }
                            Stepper {
                                modelData: policy.steppers.find(s => s.key === "min_service_months") ?? modelData
                                busy: policy.saving
                                onStepped: delta => policy.step("min_service_months", delta)
                            }
                            PolicySwitch {
                                modelData: policy.switches.find(s => s.key === "prorate_first_year") ?? modelData
                                busy: policy.saving
                                onToggled: on => policy.setSwitch("prorate_first_year", on)
                            }
                            PolicySwitch {
                                modelData: policy.switches.find(s => s.key === "allow_negative") ?? modelData
                                busy: policy.saving
                                onToggled: on => policy.setSwitch("allow_negative", on)
                            }
                        }
                    }
                    SectionHeader {
                        visible: policy.phase === "shown"
                        Layout.fillWidth: true
                        title: "Hari kerja (memotong saldo)"
                    }
                    Flow {
                        visible: policy.phase === "shown"
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        // Seven fixed chips: an edit changes what they show, never the chips
                        // themselves, so none is rebuilt under the press that changed it.
                        Repeater {
                            model: 7

                            delegate: Button {
                                id: dayChip

                                required property int index
                                readonly property var day: policy.workdays[index] ?? {
                                    "label": "",
                                    "value": index + 1,
                                    "selected": false
                                }

                                objectName: "day_" + day.label
                                text: day.label
                                checkable: true
                                checked: day.selected
                                enabled: !policy.saving
                                font: Theme.chip
                                topInset: 0
                                bottomInset: 0
                                implicitHeight: Theme.sizeChip
                                Accessible.name: day.label
                                onClicked: policy.toggleDay(day.value)

                                background: Rectangle {
                                    radius: Theme.radiusPill
                                    color: dayChip.day.selected ? VeltoColors.text : VeltoColors.surface
                                    border.width: dayChip.visualFocus ? Theme.sizeFocusRing : 1
                                    border.color: dayChip.visualFocus ? Theme.focusRing : VeltoColors.line
                                }
                                contentItem: Label {
                                    text: dayChip.text
                                    textFormat: Text.PlainText
                                    font: dayChip.font
                                    color: dayChip.day.selected ? VeltoColors.paper : VeltoColors.text
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                }
                            }
                        }
                    }
                    SectionHeader {
                        visible: policy.phase === "shown"
                        Layout.fillWidth: true
                        title: "Persetujuan & absensi"
                    }
                    SoftCard {
                        visible: policy.phase === "shown"
                        Layout.fillWidth: true
                        innerPadding: Theme.spaceML

                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.spaceM

                            Stepper {
                                modelData: policy.steppers.find(s => s.key === "sick_note_after_days") ?? modelData
                                busy: policy.saving
                                onStepped: delta => policy.step("sick_note_after_days", delta)
                            }
                            PolicySwitch {
                                modelData: policy.switches.find(s => s.key === "hr_approval_required") ?? modelData
                                busy: policy.saving
                                onToggled: on => policy.setSwitch("hr_approval_required", on)
                            }
                            PolicySwitch {
                                modelData: policy.switches.find(s => s.key === "sync_attendance") ?? modelData
                                busy: policy.saving
                                onToggled: on => policy.setSwitch("sync_attendance", on)
                            }
                        }
                    }
                }
            }
            BottomActionBar {
                id: saveBar

                visible: policy.phase === "shown"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom

                AccentButton {
                    objectName: "savePolicy"
                    width: parent.width
                    glyph: "check"
                    text: policy.saving ? "Menyimpan…" : "Simpan kebijakan"
                    busy: policy.saving
                    enabled: !policy.saving
                    onClicked: policy.save()
                }
            }
            VeltoSheet {
                id: expirySheet

                objectName: "expirySheet"
                title: "Carry-over hangus"

                Column {
                    width: parent.width

                    Repeater {
                        model: 13

                        delegate: MenuRow {
                            required property int index
                            readonly property var option: policy.expiryOptions[index] ?? {
                                "value": index,
                                "label": "",
                                "checked": false
                            }

                            objectName: "expiry_" + index
                            width: parent.width
                            title: option.label
                            glyph: option.checked ? "check" : ""
                            tappable: true
                            onActivated: {
                                expirySheet.close();
                                policy.setExpiry(index);
                            }
                        }
                    }
                }
            }
            ToastHost {
                id: toast

                anchors.fill: parent
            }
        }
    }
}
