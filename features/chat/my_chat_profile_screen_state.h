#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

class ChatApi;

// "Profil VeChat": what other chat users see of the signed-in user (display name, status line,
// bio and photo), the user's read-only account data, and the way to a new photo through the
// chat's own crop page.
class MyChatProfileScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The first load (or a retry) is under way.
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    // "Simpan profil" is under way.
    Q_PROPERTY(bool saving READ isSaving NOTIFY stateChanged)
    // A new photo is being uploaded.
    Q_PROPERTY(bool uploading READ isUploading NOTIFY stateChanged)
    // Raised after every photo change, so that the avatar is built anew.
    Q_PROPERTY(int photoVersion READ photoVersion NOTIFY stateChanged)
    // The text of the last load failure; empty when there is none.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // The three fields being edited.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY fieldsChanged)
    Q_PROPERTY(QString bio READ bio WRITE setBio NOTIFY fieldsChanged)
    // The status pill: the status being typed, or "Tersedia".
    Q_PROPERTY(QString statusPill READ statusPill NOTIFY fieldsChanged)
    // The stored display name (the heading; it does not follow the typing).
    Q_PROPERTY(QString shownName READ shownName NOTIFY meChanged)
    // The own photo's address; empty while the own id is unknown.
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY meChanged)
    // The account card: [{label, value}] in order.
    Q_PROPERTY(QVariantList accountRows READ accountRows NOTIFY meChanged)

public:
    static constexpr int kNameLimit = 120;
    static constexpr int kStatusLimit = 140;
    static constexpr int kBioLimit = 1000;

    explicit MyChatProfileScreenState(QObject *parent = nullptr);
    MyChatProfileScreenState(ChatApi &api, QObject *parent = nullptr);
    ~MyChatProfileScreenState() override;
    // The facade screens made by QML use (tests); null: the process one.
    static void setApi(ChatApi *api);

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] bool isUploading() const { return m_uploading; }
    [[nodiscard]] int photoVersion() const { return m_photoVersion; }
    [[nodiscard]] const QString &errorText() const { return m_error; }
    [[nodiscard]] const QString &name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] const QString &status() const { return m_status; }
    void setStatus(const QString &status);
    [[nodiscard]] const QString &bio() const { return m_bio; }
    void setBio(const QString &bio);
    [[nodiscard]] QString statusPill() const;
    [[nodiscard]] QString shownName() const;
    [[nodiscard]] QString avatarUrl() const;
    [[nodiscard]] QVariantList accountRows() const;

    // Loads the user and fills the fields (also the error panel's retry).
    Q_INVOKABLE void load();
    // Checks the name and saves name, status and bio.
    Q_INVOKABLE void save();
    // Picks a picture from "gallery" or "camera"; a picked one is handed to the crop page through
    // cropRequested.
    Q_INVOKABLE void pickPhoto(const QString &source);
    // The crop page closed: with the cropped file it is uploaded; empty: the user left without
    // saving and nothing is sent. The picked picture is removed either way.
    Q_INVOKABLE void cropFinished(const QString &croppedPath);
    // Opens the full personal profile on the single-sign-on portal in the browser.
    Q_INVOKABLE void openSso() const;

Q_SIGNALS:
    void stateChanged();
    void fieldsChanged();
    void meChanged();
    // A picture was picked: the crop page is to open on it.
    void cropRequested(const QString &path);

private:
    QCoro::Task<> loadNow();
    QCoro::Task<> saveNow();
    QCoro::Task<> pickNow(QString source);
    QCoro::Task<> upload(QString path);
    void fill();

    ChatApi &m_api;
    QString m_name;
    QString m_status;
    QString m_bio;
    QString m_error;
    QString m_picked; // the picture the crop page works on
    bool m_loading = true;
    bool m_saving = false;
    bool m_uploading = false;
    bool m_picking = false;
    int m_photoVersion = 0;
};

} // namespace velto::chat
