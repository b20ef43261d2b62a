import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.People

// What stands in place of the directory's rows: the panel for staff only, the failure with its
// retry, or the empty list (with "Reset filter" while a filter stands).
Item {
    id: root

    required property PeopleScreenState people

    signal resetRequested

    implicitHeight: denied.visible ? denied.implicitHeight : (failed.visible ? failed.implicitHeight : empty.implicitHeight)

    EmptyState {
        id: denied

        objectName: "peopleDenied"
        width: parent.width
        visible: root.people.phase === PeopleScreenState.Denied
        glyph: Theme.iconLock
        title: "Khusus karyawan VELTO"
        message: "Menu Karyawan hanya tersedia untuk karyawan VELTO (internal dan projek)."
    }
    ErrorState {
        id: failed

        objectName: "peopleError"
        width: parent.width
        visible: root.people.phase === PeopleScreenState.Failed
        error: root.people.failure
        defaultTitle: "Direktori gagal dimuat"
        canRetry: true
        onRetry: root.people.retry()
    }
    EmptyState {
        id: empty

        objectName: "peopleEmpty"
        width: parent.width
        visible: root.people.phase === PeopleScreenState.Ready
        glyph: "person_search"
        title: root.people.filtered ? "Tidak ada yang cocok" : "Belum ada data karyawan"
        message: root.people.filtered ? "Coba kata kunci lain atau reset filter." : "Data karyawan VELTO belum tersedia."
        hasAction: root.people.filtered
        actionLabel: "Reset filter"
        actionGlyph: "filter_alt_off"
        onAction: root.resetRequested()
    }
}
