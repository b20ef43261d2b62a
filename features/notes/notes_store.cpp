#include "features/notes/notes_store.h"

#include "core/offline_collection.h"
#include "core/session_scope.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::notes {

core::OfflineCollection &NotesStore::instance()
{
    static core::OfflineCollection store({u"notes"_s, u"/notes"_s, u"notes"_s, u"note"_s});
    [[maybe_unused]] static const bool registered = [] {
        core::SessionScope::instance().add(u"notes"_s, [] { store.reset(); });
        return true;
    }();
    return store;
}

} // namespace velto::notes
