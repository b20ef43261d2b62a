#pragma once

#include "features/mail/mail_models.h"

#include <QAbstractListModel>
#include <QSet>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::mail {

// What one inbox row shows of a message: sender (or "Ke: " and the recipients of a sent mail),
// time label, subject, preview, accent colour and initial, the tags and the accessible name.
[[nodiscard]] QVariantMap mailTile(const MailMessage &message, bool showAccount, bool selected);

// The rows of an inbox: one message each, in the order shown; rows are made as they scroll into
// view, so a long inbox costs only its visible rows.
class MailListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the inbox's state")

public:
    enum Role { IdRole = Qt::UserRole + 1, TileRole };

    explicit MailListModel(QObject *parent = nullptr);

    void reset(std::vector<MailMessage> messages);
    // Appends the messages whose ids are not shown yet; returns how many were added.
    int append(const std::vector<MailMessage> &messages);
    void removeIds(const QSet<QString> &ids);
    void setShowAccount(bool show);
    void setSelected(const QSet<QString> &ids);

    [[nodiscard]] const std::vector<MailMessage> &messages() const { return m_messages; }
    [[nodiscard]] int size() const { return int(m_messages.size()); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    void refreshAll();

    std::vector<MailMessage> m_messages;
    QSet<QString> m_ids;
    QSet<QString> m_selected;
    bool m_showAccount = false;
};

} // namespace velto::mail
