import QtQuick

Item {
    required property var route
}
