import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delivery letter ("surat jalan") drafted from the asset register.
Rectangle {
    id: root

    property var route

    // The draft was made: the opener shows it.
    signal saved(var letter)

    function leave() {
        if (root.StackView.view && root.StackView.view.depth > 1)
            root.StackView.view.pop();
        else
            CenterUi.back();
    }

    color: VeltoColors.paper
    Component.onCompleted: assets.open()

    LetterFromAssetsState {
        id: assets

        objectName: "fromAssetsState"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onSaved: letter => {
            root.saved(letter);
            root.leave();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: assets.title
        canGoBack: true
        onBack: root.leave()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: saveBar.top
        contentHeight: form.implicitHeight + 2 * Theme.spaceL
        clip: true

        TapHandler {
            onTapped: flick.forceActiveFocus()
        }
        ColumnLayout {
            id: form

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            FilterChips {
                objectName: "fromAssetsTypes"
                visible: assets.typeChips.length > 1
                Layout.fillWidth: true
                showAll: false
                options: assets.typeChips
                value: assets.typeId
                onSelected: value => assets.chooseType(value)
            }
            AssetLinesBlock {
                Layout.fillWidth: true
                letter: assets
                onScanRequested: {
                    const scanner = root.StackView.view.push(CenterUi.viewFor("AssetScannerScreen"), {
                        "route": {
                            "gate": "Pindai aset",
                            "args": {
                                "single": true
                            }
                        }
                    });
                    scanner.picked.connect(record => assets.addAsset(record));
                }
                onSearchRequested: {
                    picker.target = "asset";
                    picker.picker = assets.assetPicker();
                    picker.open();
                }
                onLineTapped: (index, line) => lineDialog.edit(index, line)
            }
            FromAssetsFields {
                id: fields

                Layout.fillWidth: true
                letter: assets
                onPickDate: day.openOn(assets.date())
                onPickCrm: {
                    picker.target = "crm";
                    picker.picker = assets.crmPicker();
                    picker.open();
                }
                onPickProject: {
                    picker.target = "project";
                    picker.picker = assets.projectPicker();
                    picker.open();
                }
            }
            SignersBlock {
                Layout.fillWidth: true
                signers: assets.signers
            }
            ErrorNote {
                objectName: "fromAssetsError"
                visible: assets.errorNote.length > 0
                Layout.fillWidth: true
                error: assets.errorNote
            }
        }
    }
    BottomActionBar {
        id: saveBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        AccentButton {
            objectName: "fromAssetsSave"
            width: parent.width
            text: assets.saveLabel
            busy: assets.saving
            hasAction: !assets.saving
            onClicked: {
                flick.forceActiveFocus();
                fields.commitTexts();
                assets.save();
            }
        }
    }
    AssetLineDialog {
        id: lineDialog

        parent: Overlay.overlay
        onEdited: (index, quantity, note) => assets.editLine(index, quantity, note)
    }
    DatePickerDialog {
        id: day

        parent: Overlay.overlay
        onPicked: picked => assets.setDate(picked)
    }
    SearchPickerSheet {
        id: picker

        property string target

        parent: Overlay.overlay
        onFinished: value => {
            if (value === undefined)
                return;
            if (picker.target === "asset")
                assets.addAsset(value.raw);
            else if (picker.target === "project")
                assets.chooseProject(value);
            else
                assets.chooseCrm(value);
        }
    }
}
