pragma Singleton
import QtQml

// Links the swipe rows of one group: opening one closes the others.
QtObject {
    signal closeOthers(string group, QtObject keep)

    function opened(group: string, row: QtObject) {
        if (group.length > 0)
            closeOthers(group, row);
    }
}
