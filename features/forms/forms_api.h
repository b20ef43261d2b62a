#pragma once

#include "core/json.h"
#include "features/forms/forms_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace velto::core {
class VovOda;
}

namespace velto::forms {

// One page of responses and the number the server holds.
struct ResponsePage
{
    QList<FResponse> items;
    qint64 total = 0;
};

// The forms module's one road to the server: one request of the main API client per operation,
// every variable path segment encoded as one URI component; failures pass on unchanged.
class FormsApi
{
public:
    explicit FormsApi(core::VovOda &api);

    // The process facade; setInstance replaces it (tests), nullptr restores it.
    static FormsApi &instance();
    static void setInstance(FormsApi *api);

    QCoro::Task<FormsMeta> meta();
    QCoro::Task<QList<FormListItem>> mine();
    QCoro::Task<QList<FormListItem>> inbox();
    QCoro::Task<FormDoc> create(QString templateId);
    QCoro::Task<FormDoc> get(QString id);
    QCoro::Task<FormDoc> update(QString id, core::Json body);
    QCoro::Task<FormDoc> publish(QString id);
    QCoro::Task<FormDoc> close(QString id);
    QCoro::Task<FormDoc> duplicate(QString id);
    QCoro::Task<> remove(QString id);
    // The stored image's id; empty when the reply names none.
    QCoro::Task<QString> uploadAsset(QString id, QString path, QString filename);
    // What the person is told when an image upload came back without an id.
    [[nodiscard]] static QString noAssetText();
    QCoro::Task<FormDoc> addCollaborator(QString id, QString sub);
    QCoro::Task<> removeCollaborator(QString id, QString sub);
    QCoro::Task<FSummary> summary(QString id);
    QCoro::Task<ResponsePage> responses(QString id, qint64 offset);
    QCoro::Task<> deleteResponse(QString id, QString responseId);

    QCoro::Task<FillForm> fill(QString slug);
    // onProgress gets the fraction sent, 0 to 1.
    QCoro::Task<FFile> uploadAnswerFile(QString slug, QString questionId, QString path,
                                        QString filename, std::function<void(double)> onProgress);
    QCoro::Task<core::Json> submit(QString slug, core::Json answers, bool consent);

    [[nodiscard]] static QString filePath(const QString &id, const QString &fileId);
    [[nodiscard]] static QString exportPath(const QString &id, const QString &format);
    // The absolute address of an uploaded image, outside the API's base path.
    [[nodiscard]] static QString assetUrl(const QString &assetId);
    // The origin the form images and public pages live on ("https://host[:port]").
    [[nodiscard]] static QString webOrigin();
    // A value as one URI component ("a b/c" -> "a%20b%2Fc").
    [[nodiscard]] static QString segment(const QString &value);

private:
    core::VovOda &m_api;
};

} // namespace velto::forms
