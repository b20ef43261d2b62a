#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace velto::page_editor {

// Undo and redo over whole snapshots of the edited state, newest last; the oldest of more than
// limit undo steps is forgotten.
template <typename Entry>
class EditHistory
{
public:
    static constexpr std::size_t kLimit = 60;

    void push(Entry entry)
    {
        m_undo.push_back(std::move(entry));
        if (m_undo.size() > kLimit)
            m_undo.erase(m_undo.begin());
        m_redo.clear();
    }
    // The state before the newest change; current goes onto the redo stack.
    std::optional<Entry> undo(Entry current)
    {
        if (m_undo.empty())
            return std::nullopt;
        m_redo.push_back(std::move(current));
        Entry entry = std::move(m_undo.back());
        m_undo.pop_back();
        return entry;
    }
    std::optional<Entry> redo(Entry current)
    {
        if (m_redo.empty())
            return std::nullopt;
        m_undo.push_back(std::move(current));
        Entry entry = std::move(m_redo.back());
        m_redo.pop_back();
        return entry;
    }
    void clear()
    {
        m_undo.clear();
        m_redo.clear();
    }
    [[nodiscard]] bool canUndo() const { return !m_undo.empty(); }
    [[nodiscard]] bool canRedo() const { return !m_redo.empty(); }
    [[nodiscard]] std::size_t undoCount() const { return m_undo.size(); }
    [[nodiscard]] const std::vector<Entry> &undoStack() const { return m_undo; }

private:
    std::vector<Entry> m_undo;
    std::vector<Entry> m_redo;
};

} // namespace velto::page_editor
