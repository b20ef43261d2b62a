import QtQuick

// The fixed gap between the fields of the administration forms.
Item {
    implicitWidth: 1
    implicitHeight: 12
}
