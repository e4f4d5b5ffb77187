#pragma once

#include "JsonParse.h"
#include "AppSetting.h"
#include "Clickable_QLabel.h"
#include "FileStoreReplies.h"
#include "IF_FileChooser.h"
#include "IntPopupModelUploadEditor_AddedPic.h"
#include "IntPopupModelUploadEditor_AddedPic_Item.h"
#include "ItemDriverTestSupport.h"
#include "ModalBoxAnswerer.h"
#include "RecordingFileChooser.h"
#include "RegisterTransferRoles.h"
#include "ReplyText.h"
#include "TestFiles.h"
#include "UiDriverManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <json/value.h>

#include <memory>

// What the editor tests share: an Interior user signed in at the test service with the real page manager,
// a recording file chooser, the service's file store, files on disk, and ways to click the editor's
// buttons and read what the service received.
class EditorsTestBase : public QObject {
protected:
    static constexpr const char* kUploadPath = "/api/file/fileUpload";

    ItemDriverSession session;
    TestService& service = session.service;
    RecordingFileChooser chooser;
    QTemporaryDir files;
    // The page manager's loading mask and page refreshes, as "start", "close" and "refresh <id>", with the
    // editor's close signal as "close form" once a test connects it.
    QStringList events;

    static UiDriverManager* Manager() { return UiDriverManager::Instance(); }

    bool StartSignedIn() {
        if (!files.isValid() || !session.Start(QByteArray(), 2)) // 2: the Interior edition
            return false;
        DataDriver::SetRequestTimeoutMs(20000);
        RegisterTransferRoles();
        Manager()->Init();
        IF_FileChooser::Register(&chooser);
        connect(Manager(), &UiDriverManager::signal_api_start_loading, this, [this] { events << "start"; });
        connect(Manager(), &UiDriverManager::signal_api_close_loading, this, [this] { events << "close"; });
        connect(Manager(), &UiDriverManager::Signal_Refresh_MainPage, this,
                [this](int id) { events << QStringLiteral("refresh %1").arg(id); });
        return true;
    }

    void Forget() {
        service.clearRoutes();
        service.clearRequests();
        chooser.answers.clear();
        chooser.calls.clear();
        events.clear();
    }

    // The file store keeps every file and gives each its own cloud id, in arrival order from 501.
    void ServeFileStore() {
        auto next = std::make_shared<int>(500);
        auto mutex = std::make_shared<QMutex>();
        service.setHandler(kUploadPath, [next, mutex](const TestService::Request& r) {
            QMutexLocker lock(mutex.get());
            return TestService::Reply::json(
                StoredFileAnswer(QFileInfo(UploadedFileName(r.body)).fileName(), ++*next));
        });
    }

    // Base names of the files that reached the file store, in order.
    QStringList Uploaded() const {
        QStringList names;
        for (const TestService::Request& r : service.requestsTo(kUploadPath))
            names << QFileInfo(UploadedFileName(r.body)).fileName();
        return names;
    }

    // The only form posted to the path; empty when none or several were.
    QMap<QString, QString> SentForm(const QByteArray& path) const {
        const QList<TestService::Request> sent = service.requestsTo(path);
        return sent.size() == 1 ? sent.first().formFields() : QMap<QString, QString>();
    }

    QString File(const QString& name) const { return files.filePath(name); }

    // A small real picture, as the dialogs would hand over.
    QString Picture(const QString& name) {
        const QString path = File(name);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(200, 90, 40));
        image.save(path, "JPG");
        return path;
    }
    // A file of exactly that many bytes that takes no room on disk.
    QString SizedFile(const QString& name, qint64 bytes) {
        const QString path = File(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
            return QString();
        return path;
    }
    QString ModelFile(const QString& name) {
        const QString path = File(name);
        WriteFile(path, "skp bytes of " + name.toUtf8());
        return path;
    }

    template <typename T> static T* Child(QWidget* root, const char* name) {
        return root->findChild<T*>(QString::fromLatin1(name));
    }
    static void Click(QWidget* root, const char* name) {
        QWidget* button = Child<QWidget>(root, name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static IntPopupModelUploadEditor_AddedPic_Item* Slot(QWidget* root, int index) {
        return root->findChild<IntPopupModelUploadEditor_AddedPic_Item*>(
            QStringLiteral("pictureItem%1").arg(index));
    }
    static QString PicturesText(QWidget* root) {
        return Child<IntPopupModelUploadEditor_AddedPic>(root, "pictureStrip")->GetPicturesText();
    }

    // The dialog answers with path; the button opens it.
    void ChooseWith(QWidget* button, const QString& path) {
        chooser.answers << path;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The pointer goes over the slot (a stored picture shows its "点击上传" only then) and clicks it.
    void ChooseForSlot(QWidget* root, int index, const QString& path) {
        Hover(Slot(root, index), true);
        ChooseWith(Slot(root, index)->findChild<QWidget*>(QStringLiteral("uploadLabel")), path);
    }
    static void Hover(QWidget* widget, bool in) {
        if (in) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
            QCoreApplication::sendEvent(widget, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(widget, &leave);
        }
    }

    // Presses the button with a box answerer standing by; the boxes that opened, as "title|text".
    static QStringList BoxesOfClick(QWidget* root, const char* name) {
        ModalBoxAnswerer answerer({QStringLiteral("Ok")});
        Click(root, name);
        return answerer.boxes;
    }

    // The start folder of the file dialog that opens next.
    QString NextDialogFolder() const { return AppSetting::Instance()->GetDialogDefaultPath(); }

    static Json::Value Parsed(const QString& text) {
        Json::Value v;
        ParseJsonText(text, v);
        return v;
    }
};
