#pragma once

namespace velto::core {
class OfflineCollection;
}

namespace velto::notes {

// The process-wide offline collection of the user's notes ("notes" at "/notes"); forgotten at
// the end of every session.
class NotesStore final
{
public:
    static core::OfflineCollection &instance();
};

} // namespace velto::notes
