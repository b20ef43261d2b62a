import Velto.Update

// "/update": the update screen.
AppUpdateScreen {
    required property var route
}
