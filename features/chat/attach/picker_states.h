#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::chat {

class ChatApi;

// A sheet that searches as the user types (250 ms after the last key stroke, the text trimmed)
// and closes with one chosen entry. Searches are not cancelled: the one that answers last sets
// the list.
class SearchPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the document or contact picker")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)

public:
    static constexpr int kDebounceMs = 250;

    explicit SearchPickerState(QObject *parent = nullptr);
    ~SearchPickerState() override;

    // The chat facade pickers made by QML use (tests); null: the process one.
    static void setApi(ChatApi *api);

    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool isLoading() const { return m_loading; }

    // The sheet opened: the first search, with the empty text.
    Q_INVOKABLE void start();
    Q_INVOKABLE void setText(const QString &text);
    // Closes with the entry of the row.
    Q_INVOKABLE void choose(int row);

    QCoro::Task<> search(QString text);

Q_SIGNALS:
    void changed();
    // The message it makes: its body and its metadata as JSON text.
    void chosen(const QString &body, const QString &metadataJson);

protected:
    [[nodiscard]] ChatApi &api() const;
    virtual QCoro::Task<std::vector<core::Json>> find(QString text) = 0;
    [[nodiscard]] virtual QVariantMap rowOf(const core::Json &entry) const = 0;
    virtual void pick(const core::Json &entry) = 0;

private:
    std::vector<core::Json> m_results;
    bool m_loading = true;
    QString m_text;
    std::unique_ptr<core::ClockTimer> m_debounce;
};

// "Dokumen VelDrive": the documents the user may mention in the chat; the whole record travels
// as the message's metadata.
class DocumentPickerState : public SearchPickerState
{
    Q_OBJECT
    QML_ELEMENT
public:
    using SearchPickerState::SearchPickerState;

    // Size in bytes: the whole number the value's text holds; 0 for anything else.
    [[nodiscard]] static qint64 sizeOf(const core::Json &record);
    [[nodiscard]] static QString secondLine(const core::Json &record);

protected:
    QCoro::Task<std::vector<core::Json>> find(QString text) override;
    QVariantMap rowOf(const core::Json &entry) const override;
    void pick(const core::Json &entry) override;
};

} // namespace velto::chat
