/*
 * Keeps three kinds of client state in the local database: key/value user settings, local logins
 * stored as salted password digests, and JSON documents in numbered soft_info rows. A login is
 * saved as a digest and checked by deriving the key again from the salt and iteration count in the
 * stored text. The accessors at the end each name a row id and a key and pass the get flag to
 * SoftInfoIntValue or SoftInfoTextValue. Those load the whole document, read or change one key in
 * its first array element and, when setting, write the document back.
 */
#include "LocalStore.h"
#include "LocalStoreDataDriver.h"
#include "UserSettingStoreModel.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <memory>

namespace {
// Stored form of a local-login password: "pbkdf2_sha256$<iterations>$<salt, base64>$<key, base64>".
const char kDigestTag[] = "pbkdf2_sha256";
// Goes into each new digest. VerifyLoginDigest takes the count from the stored text, so changing
// this value leaves digests saved earlier verifiable.
constexpr int kDigestIterations = 20000;
// Has to stay a multiple of 4: the salt is filled as 32-bit words, 16 / 4 = 4 of them, and a
// remainder would stay uninitialized.
constexpr int kDigestSaltBytes = 16;
// VerifyLoginDigest derives a key of this length and rejects a stored key of any other length, so
// a change here makes the digests saved before it fail.
constexpr int kDigestKeyBytes = 32;

QByteArray DeriveKey(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kDigestKeyBytes);
}

// The documents of soft_info keep a backslash before every double quote; reading takes exactly those off.
QString EncodeSoftInfo(const Json::Value& document) {
    // SaveSoftInfo compares this text with the stored one, so a change of indentation or escaping
    // makes unchanged documents count as changed and be written again.
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    builder["emitUTF8"] = true;
    QString text = QString::fromStdString(Json::writeString(builder, document));
    // A key "a" is stored as \"a\". A quote inside a value, which JSON already writes as \",
    // becomes \\", and the single pass in DecodeSoftInfo turns it back into \".
    text.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    return text;
}

bool DecodeSoftInfo(QString text, Json::Value& document) {
    text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    const std::string utf8 = text.toStdString();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // Parsing goes into a local value so that document keeps what the caller had when the text is
    // empty or malformed.
    Json::Value parsed;
    std::string errors;
    if (!reader->parse(utf8.data(), utf8.data() + utf8.size(), &parsed, &errors))
        return false;
    document = parsed;
    return true;
}
} // namespace

// --- kv_user_setting ------------------------------------------------------------------------------

bool LocalStoreDataDriver::SaveUserSettings(const StringMap& values) {
    if (values.isEmpty())
        return true;
    QString insertSql;
    QString updateSql;
    // The two statements bind in opposite order: the insert takes key then value, the update takes
    // value then key.
    m_settingsModel->MakeInsertSql(insertSql);
    m_settingsModel->MakeUpdateSql(updateSql);
    bool last = false;
    // One transaction: a reader never sees half a configuration, and a writer on another thread waits
    // for this one instead of interleaving with it.
    const bool committed = InTransaction([&] {
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            last = m_store->ExecBound(insertSql, {it.key(), it.value()});
            if (!last) // the key is there already
                last = m_store->ExecBound(updateSql, {it.value(), it.key()});
        }
        return true;
    });
    return committed && last;
}

bool LocalStoreDataDriver::LoadUserSettings(StringMap& out) {
    // Cleared before the query, so a failed load leaves an empty map and not the caller's earlier
    // entries.
    out.clear();
    QString selectSql;
    m_settingsModel->MakeSelectSql(selectSql);
    QSqlQuery query = m_store->NewQuery();
    const bool ok = m_store->ExecBoundOnQuery(query, selectSql);
    if (ok) {
        while (query.next())
            out.insert(query.value(0).toString(), query.value(1).toString());
    }
    return ok;
}

// --- local_login ----------------------------------------------------------------------------------

QString LocalStoreDataDriver::MakeLoginDigest(const QString& password) {
    // The salt is new on each call, so the same password gives a different text each time. Two
    // digests cannot be compared as strings; VerifyLoginDigest has to check them.
    QByteArray salt(kDigestSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kDigestSaltBytes / 4);
    const QByteArray key = DeriveKey(password, salt, kDigestIterations);
    // Base64 has no '$', so the text splits back into exactly four parts. 16 salt bytes become 24
    // characters and 32 key bytes become 44, which makes 13 + 1 + 5 + 1 + 24 + 1 + 44 = 89
    // characters.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QString::fromLatin1(kDigestTag))
        .arg(kDigestIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool LocalStoreDataDriver::VerifyLoginDigest(const QString& password, const QString& stored) {
    const QStringList parts = stored.split(QChar(u'$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(kDigestTag))
        return false; // an old bare digest or anything else: not a match
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The count comes from the stored row; the upper bound keeps a damaged value from holding the
    // caller in a very long derivation.
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray actual = DeriveKey(password, salt, iterations);
    if (expected.size() != actual.size() || expected.isEmpty())
        return false;
    // Differences are gathered over the whole key with no early exit, so the running time does not
    // show where the first mismatch is. The size check above keeps expected[i] in range.
    unsigned char diff = 0;
    for (int i = 0; i < actual.size(); ++i)
        diff |= static_cast<unsigned char>(actual[i] ^ expected[i]);
    return diff == 0;
}

bool LocalStoreDataDriver::SaveLocalLogin(const QString& email, const QString& password, const QString& nick) {
    const QString digest = MakeLoginDigest(password);
    // Stays 0 when no row has this email, and the insert below then creates one. Updating first
    // keeps an existing login in its row instead of adding a second.
    int changed = 0;
    m_store->ExecBound(QStringLiteral("update local_login set psw = ?,nick = ? where email = ?"),
                       {digest, nick, email}, &changed);
    if (changed < 1)
        return m_store->ExecBound(QStringLiteral("insert into local_login (email,psw,nick) values (?,?,?)"),
                                  {email, digest, nick});
    return true;
}

bool LocalStoreDataDriver::CheckLocalLogin(const QString& email, const QString& password, QString& nick) {
    QSqlQuery query = m_store->NewQuery();
    if (!m_store->ExecBoundOnQuery(query, QStringLiteral("select psw,nick from local_login where email = ?"),
                                   {email}))
        return false;
    bool hit = false;
    // nick is set only from a row whose digest matches; with a wrong password or unknown email it
    // keeps the caller's value. If several rows match, the last one read wins.
    while (query.next()) {
        if (VerifyLoginDigest(password, query.value(0).toString())) {
            nick = query.value(1).toString();
            hit = true;
        }
    }
    return hit;
}

// Looks up by email alone, without a password, so true says only that the email has a row.
bool LocalStoreDataDriver::GetLocalLoginNick(const QString& email, QString& nick) {
    QSqlQuery query = m_store->NewQuery();
    if (!m_store->ExecBoundOnQuery(query, QStringLiteral("select nick from local_login where  email = ?"), {email}))
        return false;
    bool hit = false;
    while (query.next()) {
        nick = query.value(0).toString();
        hit = true;
    }
    return hit;
}

// count is written only on success. SQL's count(email) skips rows whose email is NULL.
bool LocalStoreDataDriver::GetLocalLoginCount(int& count) {
    QSqlQuery query = m_store->NewQuery();
    if (!m_store->ExecBoundOnQuery(query, QStringLiteral("select count(email) from local_login")))
        return false;
    if (!query.next())
        return false;
    count = query.value(0).toInt();
    return true;
}

// --- soft_info ------------------------------------------------------------------------------------

bool LocalStoreDataDriver::SaveSoftInfo(int id, const Json::Value& document) {
    const QString text = EncodeSoftInfo(document);
    bool exists = false;
    QString stored;
    {
        // The inner block destroys the query, and so ends the select, before the update or insert
        // runs.
        QSqlQuery query = m_store->NewQuery();
        if (m_store->ExecBoundOnQuery(query, QStringLiteral("select json_str from soft_info where id = ?"), {id}) &&
            query.next()) {
            stored = query.value(0).toString();
            exists = true;
        }
    }
    if (exists && stored == text)
        return true;
    if (exists)
        return m_store->ExecBound(QStringLiteral("update soft_info set json_str=? where id = ?"), {text, id});
    return m_store->ExecBound(QStringLiteral("insert into soft_info (id,json_str) values(?,?)"), {id, text});
}

bool LocalStoreDataDriver::GetSoftInfo(int id, Json::Value& document) {
    QString text;
    bool exists = false;
    {
        QSqlQuery query = m_store->NewQuery();
        if (m_store->ExecBoundOnQuery(query, QStringLiteral("select json_str from soft_info where  id = ?"), {id}) &&
            query.next()) {
            text = query.value(0).toString();
            exists = true;
        }
    }
    // The result tells only whether the row exists. When its text is missing or does not parse,
    // document stays as the caller passed it, which is a null value in the two functions below.
    DecodeSoftInfo(text, document);
    return exists;
}

// With get set, a missing row or an empty array leaves value alone, so the caller's initial value
// serves as the default. Without get, value is stored: if there is no row yet, 7 under
// "model_type" is saved as [{"model_type": 7}].
void LocalStoreDataDriver::SoftInfoIntValue(int id, const std::string& key, int& value, bool get) {
    Json::Value document;
    GetSoftInfo(id, document);
    Json::Value element;
    bool newElement = true;
    if (document.isArray() && document.size() > 0) {
        element = document[0u];
        newElement = false;
        if (get)
            value = JsonInt(element, key.c_str());
    }
    if (get)
        return;
    // JsonCpp accepts a string key only on an object or null value, so an element of another kind
    // is replaced by an empty object first.
    if (!element.isObject())
        element = Json::Value(Json::objectValue);
    element[key] = value;
    if (newElement || !document.isArray()) {
        document = Json::Value(Json::arrayValue);
        document.append(element);
    } else {
        // Put back in place, so the element's other keys and any later array elements survive.
        document[0u] = element;
    }
    SaveSoftInfo(id, document);
}

// Takes the same steps as SoftInfoIntValue, with the text held as UTF-8 in the document.
void LocalStoreDataDriver::SoftInfoTextValue(int id, const std::string& key, QString& value, bool get) {
    Json::Value document;
    GetSoftInfo(id, document);
    Json::Value element;
    bool newElement = true;
    if (document.isArray() && document.size() > 0) {
        element = document[0u];
        newElement = false;
        if (get)
            value = JsonText(element, key.c_str());
    }
    if (get)
        return;
    if (!element.isObject())
        element = Json::Value(Json::objectValue);
    element[key] = value.toStdString();
    if (newElement || !document.isArray()) {
        document = Json::Value(Json::arrayValue);
        document.append(element);
    } else {
        document[0u] = element;
    }
    SaveSoftInfo(id, document);
}

void LocalStoreDataDriver::LastPushMsgId(int& value, bool get) { SoftInfoIntValue(1, "last_push_msg_id", value, get); }

void LocalStoreDataDriver::LastTimeLoadHotNews(QString& value, bool get) {
    SoftInfoTextValue(2, "last_time_load_hot_news", value, get);
}

void LocalStoreDataDriver::ModelFileDownloadDirPath(QString& value, bool get) {
    SoftInfoTextValue(3, "model_file_download_dir_path", value, get);
}

void LocalStoreDataDriver::LastLoginSourceType(int& value, bool get) {
    SoftInfoIntValue(4, "last_login_source_type", value, get);
}

// Shares row 5 with ActiveDesktopOnOffStatus under a different key. Saving one keeps the other
// because the stored element is loaded and changed, not rebuilt.
void LocalStoreDataDriver::ThumbFuncOnOffStatus(int& value, bool get) {
    SoftInfoIntValue(5, "thumb_func_on_off_status", value, get);
}

void LocalStoreDataDriver::ActiveDesktopOnOffStatus(int& value, bool get) {
    SoftInfoIntValue(5, "active_desktop_on_off_status", value, get);
}

void LocalStoreDataDriver::ModelType(int& value, bool get) { SoftInfoIntValue(7, "model_type", value, get); }

// Both times live in row 0; kind 1 picks the model key and every other value the texture key.
void LocalStoreDataDriver::LastUpdateTime(int kind, QString& value, bool get) {
    SoftInfoTextValue(0, kind == 1 ? "last_update_model" : "last_update_texture", value, get);
}
