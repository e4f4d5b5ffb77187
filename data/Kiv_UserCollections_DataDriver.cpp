// Construction, the request pattern every album call shares, and the list arguments of the album pages.
#include "Kiv_UserCollections_DataDriver.h"
#include "AccountDataCaches.h"
#include "AccountSession.h"
#include "CallExecutor.h"
#include "EndpointConstants.h"
#include "FileHelpers.h"
#include "IF_UiNotifier.h"
#include "LogWriter.h"
#include "Login_DataDriver.h"
#include "PathGlobals.h"
#include "ReplyText.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QMutexLocker>
#include <QStringList>

#include <json/value.h>

// The move comes before the connections and can only happen here, because Qt lets an object be
// pushed to another thread only from the thread it currently belongs to. Without an application
// object the driver stays on the constructing thread.
Kiv_UserCollections_DataDriver::Kiv_UserCollections_DataDriver()
    : uploadWorker(CallExecutor::Ordered(QStringLiteral("AlbumUploads"))) {
    // The upload timer and the queued signals run on the GUI thread, also when a worker happened to ask for
    // the driver first: the upload flows run on workers too.
    if (QCoreApplication* app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
    uploadTimerId = 0;
    ClearMaxScriptModFolder();
    ConnectAlbumSignals();
    // With the default connection type the slot runs on the driver's thread, so a sign-out
    // announced from another thread arrives through the event loop, not at once.
    connect(AccountSession::Instance(), &AccountSession::signal_ended, this,
            &Kiv_UserCollections_DataDriver::StopUploadsOfSession);
    // The callback holds a bare this, so the driver has to outlive its registration.
    AccountDataCaches::Register([this] { ClearAccountData(); });
}

// Each lock has its own scope, so no two are held together and no lock order has to be kept. A
// reader on another thread can therefore see the albums gone while the tags are still there.
void Kiv_UserCollections_DataDriver::ClearAccountData() {
    {
        QMutexLocker lock(&albumListMutex);
        albumList.clear();
    }
    {
        QMutexLocker lock(&myTagsMutex);
        myTags.clear();
    }
    {
        // A tag or sort chosen on one edition's album page would filter the next session's lists, also those
        // of the other edition, whose own tag bar shows none chosen.
        QMutexLocker lock(&argsMutex);
        searchAlbumsArgs.clear();
        indexAlbumsArgs.clear();
        myAlbumListArgs.clear();
        collectedAlbumsArgs.clear();
    }
    RemoveGroup(QStringLiteral("ApiGetMyAlbumsHasUncomplateModel"));
    RemoveGroup(QStringLiteral("ApiGetCollectionListMoreInAlbum"));
}

void Kiv_UserCollections_DataDriver::ClearMaxScriptModFolder() {
    // Without a known application folder the path would name a folder under the working directory.
    if (g_AppDirPath.isEmpty())
        return;
    const QString folder = g_AppDirPath + QString::fromStdString(DIR_MAX_SCRIPTS_MOD);
    if (!DeleteDirectory(folder, true))
        return; // nothing to empty
    // The folder itself is looked at again, so leftovers are logged even though the deletion
    // reported success.
    if (!QDir(folder).isEmpty())
        LogWriter::Instance()->Write(QStringLiteral("ClearMaxScriptModFolder: %1 could not be emptied")
                                         .arg(QDir::toNativeSeparators(folder)),
                                     2);
}

void Kiv_UserCollections_DataDriver::ConnectAlbumSignals() {
    // Being queued, the emitter returns before the page is shown, and the lambda runs on the
    // driver's thread.
    connect(
        this, &Kiv_UserCollections_DataDriver::signal_look_album, this,
        [](int flag) { UiNotify::ShowAlbumPage(flag); }, Qt::QueuedConnection);
}

bool Kiv_UserCollections_DataDriver::CallDesign(ReplyKind kind, int verb, const QString& path,
                                                const QString& data, QString& reply, Json::Value& root,
                                                bool formatJson, int* httpStatus) {
    // The token is read anew for each call, so a call after a new sign-in doesn't send an old one.
    const QString token = Login_DataDriver::Instance()->GetToken();
    int status = 0;
    switch (verb) {
    case Post:
        reply = PostDesign(path, data, token, &status);
        break;
    case Get:
        reply = GetDesign(path, data, token, &status, formatJson);
        break;
    case Delete:
        reply = DeleteDesign(path, data, token, &status);
        break;
    case Patch:
        reply = PatchDesign(path, data, token, &status);
        break;
    default:
        // An unknown verb sends nothing and leaves *httpStatus unwritten, so a caller that reads
        // it should initialise it.
        reply.clear();
        return false;
    }
    // Written before the status is judged, so that a caller can tell a refusal such as 403 from
    // other failures.
    if (httpStatus)
        *httpStatus = status;
    // Parsing goes into a local value that is swapped into root only on success; after a failure
    // root still holds what the caller put there.
    Json::Value parsed;
    if (!IsHttpOk(status))
        return false;
    const ReplyRead read = ReadReply(kind, path, reply, parsed);
    // The callers log a failed reply whole: one past its bound is said once, as it was refused.
    if (read == ReplyRead::PastBound)
        reply.clear();
    if (read != ReplyRead::Read)
        return false;
    root.swap(parsed);
    return true;
}

// A reply without the member counts as no refusal: {"success": false} gives true, {} gives false.
bool Kiv_UserCollections_DataDriver::SaysNoSuccess(const Json::Value& root) {
    return ReplyText::Has(root, "success") && !ReplyText::BoolOf(root, "success");
}

QString Kiv_UserCollections_DataDriver::PathOf(const std::string& constant, const QString& tail) {
    return QString::fromStdString(constant) + tail;
}

QString Kiv_UserCollections_DataDriver::PathOf(const std::string& constant, int id) {
    return QString::fromStdString(constant) + QString::number(id);
}

// The type is tested first because jsoncpp's get raises an error on an array, string or number.
Json::Value Kiv_UserCollections_DataDriver::MemberOf(const Json::Value& object, const char* key) {
    return object.isObject() ? object.get(key, Json::Value()) : Json::Value();
}

void Kiv_UserCollections_DataDriver::LogFailure(const QString& message, const QString& reply) {
    LogWriter::Instance()->Write(message + reply, 2);
}

// For example, sort "", tag "5" and types "2" give "?tag=5&types=2". Keys are not encoded, so they
// must be plain field names.
QString Kiv_UserCollections_DataDriver::ListQuery(const Args& args) {
    QStringList fields;
    for (auto it = args.constBegin(); it != args.constEnd(); ++it)
        if (!it.value().isEmpty())
            fields << it.key() + QLatin1Char('=') + PercentEncode(it.value());
    return QLatin1Char('?') + fields.join(QLatin1Char('&'));
}

// With 100 per page, 250 entries give 2 + 1 = 3 pages, 200 give 2 and 0 give 0. Replacing a size
// of 0 or below also prevents a division by zero.
int Kiv_UserCollections_DataDriver::PageCount(int count, int pageSize) {
    const int size = pageSize > 0 ? pageSize : kDefaultPageSize;
    return count / size + (count % size > 0 ? 1 : 0);
}

// The parameter must stay a reference to one of the driver's argument maps: passed by value, it
// would be copied before the lock is taken.
Kiv_UserCollections_DataDriver::Args Kiv_UserCollections_DataDriver::ArgsCopy(const Args& args) {
    QMutexLocker lock(&argsMutex);
    return args;
}

// An existing key is overwritten. Setting an empty value keeps the key in the map but drops the
// field from the query, which is how a filter is switched off.
void Kiv_UserCollections_DataDriver::SetArg(Args& args, const QString& key, const QString& value) {
    QMutexLocker lock(&argsMutex);
    args.insert(key, value);
}

void Kiv_UserCollections_DataDriver::SetSearchAlbumsArg(QString key, QString value) {
    SetArg(searchAlbumsArgs, key, value);
}

void Kiv_UserCollections_DataDriver::SetIndexAlbumsArg(QString key, QString value) {
    SetArg(indexAlbumsArgs, key, value);
}

void Kiv_UserCollections_DataDriver::SetMyAlbumListArg(QString key, QString value) {
    SetArg(myAlbumListArgs, key, value);
}

void Kiv_UserCollections_DataDriver::SetCollectedAlbumsArg(QString key, QString value) {
    SetArg(collectedAlbumsArgs, key, value);
}

Kiv_UserCollections_DataDriver::Args Kiv_UserCollections_DataDriver::GetMyAlbumListArgs() {
    return ArgsCopy(myAlbumListArgs);
}

Kiv_UserCollections_DataDriver::Args Kiv_UserCollections_DataDriver::GetSearchAlbumsArgs() {
    return ArgsCopy(searchAlbumsArgs);
}

// The lock is held only for the copy, not during the request, so a page can change its arguments
// meanwhile; the change counts from the next call.
bool Kiv_UserCollections_DataDriver::ApiSearchAlbums(AlbumMap* out, int* pageCount, int page, int* total) {
    return ApiGetMoreAlbums(ArgsCopy(searchAlbumsArgs), out, pageCount, page, total);
}

bool Kiv_UserCollections_DataDriver::ApiGetIndexAlbums(AlbumMap* out, int* pageCount, int page, int* total) {
    return ApiGetMoreAlbums(ArgsCopy(indexAlbumsArgs), out, pageCount, page, total);
}

bool Kiv_UserCollections_DataDriver::ApiGetCollectedAlbumsArgs(AlbumMap* out, int* pageCount, int page,
                                                               int* total) {
    return ApiGetMyCollectedAlbums(ArgsCopy(collectedAlbumsArgs), out, pageCount, page, total);
}
