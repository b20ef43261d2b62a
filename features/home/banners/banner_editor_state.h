#pragma once

#include "features/home/banners/banner_admin_state.h"
#include "features/home/banners/banners_model.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::home::banners {

// The editor of one banner (or of a new one): its own copy of every value until it saves.
class BannerEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY changed)
    Q_PROPERTY(QString link READ link WRITE setLink NOTIFY changed)
    Q_PROPERTY(QString linkLabel READ linkLabel WRITE setLinkLabel NOTIFY changed)
    Q_PROPERTY(QString projects READ projects WRITE setProjects NOTIFY changed)
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(QString audience READ audience WRITE setAudience NOTIFY changed)
    // The chosen theme's gradient, for the preview.
    Q_PROPERTY(QColor gradientStart READ gradientStart NOTIFY changed)
    Q_PROPERTY(QColor gradientEnd READ gradientEnd NOTIFY changed)
    Q_PROPERTY(QStringList roles READ roles NOTIFY changed)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY changed)
    // The picture of the preview: the picked one (a data address) or the stored one; empty
    // without a picture.
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    // "d MMM yyyy · HH:mm", or "Mulai sekarang" / "Tanpa batas".
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QString endText READ endText NOTIFY changed)
    Q_PROPERTY(bool hasStart READ hasStart NOTIFY changed)
    Q_PROPERTY(bool hasEnd READ hasEnd NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    // The themes ({key, label, gradientStart, gradientEnd}), role tags and feature links to
    // choose from.
    Q_PROPERTY(QVariantList themes READ themes NOTIFY changed)
    Q_PROPERTY(QVariantList roleTags READ roleTags NOTIFY changed)
    Q_PROPERTY(QVariantList linkChoices READ linkChoices CONSTANT)
public:
    explicit BannerEditorState(QObject *parent = nullptr);
    ~BannerEditorState() override;

    // Starts editing the banner with this id of the list (a new banner for an empty id).
    Q_INVOKABLE void open(velto::home::banners::BannerAdminState *list, const QString &id);
    // Starts editing banner (null: a new one) with the admin answer's role tags (tests).
    void open(std::shared_ptr<const core::Json> banner, std::shared_ptr<const core::Json> answer);

    [[nodiscard]] bool isNew() const { return m_id.isEmpty(); }
    [[nodiscard]] QString title() const { return m_draft.title; }
    void setTitle(const QString &value);
    [[nodiscard]] QString subtitle() const { return m_draft.subtitle; }
    void setSubtitle(const QString &value);
    [[nodiscard]] QString link() const { return m_draft.link; }
    void setLink(const QString &value);
    [[nodiscard]] QString linkLabel() const { return m_draft.linkLabel; }
    void setLinkLabel(const QString &value);
    [[nodiscard]] QString projects() const { return m_draft.projects; }
    void setProjects(const QString &value);
    [[nodiscard]] QString theme() const { return m_draft.theme; }
    void setTheme(const QString &value);
    [[nodiscard]] QString audience() const { return m_draft.audience; }
    void setAudience(const QString &value);
    [[nodiscard]] QStringList roles() const { return m_draft.roles; }
    [[nodiscard]] QColor gradientStart() const;
    [[nodiscard]] QColor gradientEnd() const;
    [[nodiscard]] bool isActive() const { return m_draft.active; }
    void setActive(bool value);
    [[nodiscard]] QString picture() const;
    [[nodiscard]] QString startText() const;
    [[nodiscard]] QString endText() const;
    [[nodiscard]] bool hasStart() const { return m_draft.start.has_value(); }
    [[nodiscard]] bool hasEnd() const { return m_draft.end.has_value(); }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] QVariantList themes() const;
    [[nodiscard]] QVariantList roleTags() const;
    [[nodiscard]] QVariantList linkChoices() const;
    [[nodiscard]] const BannerDraft &draft() const { return m_draft; }

    Q_INVOKABLE void toggleRole(const QString &tag);
    // The day the date picker opens at ("yyyy-MM-dd") and its allowed range, for the start
    // (which "end" false) or the end.
    Q_INVOKABLE [[nodiscard]] QString pickerDay(bool end) const;
    Q_INVOKABLE [[nodiscard]] QString firstDay() const;
    Q_INVOKABLE [[nodiscard]] QString lastDay() const;
    // The time the time picker opens at ("HH:mm": the current value's, else 08:00).
    Q_INVOKABLE [[nodiscard]] QString pickerTime(bool end) const;
    // A picked day and time; hour -1 means the time picker was cancelled (00:00).
    Q_INVOKABLE void setTime(bool end, const QString &day, int hour, int minute);
    Q_INVOKABLE void clearTime(bool end);
    Q_INVOKABLE void pickImage();
    // Uses the picture file at path (what the picker gave).
    void usePicture(const QString &path);
    Q_INVOKABLE void removeImage();
    Q_INVOKABLE void save();
    Q_INVOKABLE void remove();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // The editor is done; changed tells the list to reload.
    void finished(bool saved);

private:
    void set(QString &field, const QString &value);

    QString m_id;
    BannerDraft m_draft;
    QString m_existingImage;
    bool m_saving = false;
    std::shared_ptr<const core::Json> m_answer;
};

} // namespace velto::home::banners
