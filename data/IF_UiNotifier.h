#pragma once

#include <QMap>
#include <QString>

// What the data drivers need of the page manager: tray tips to the user, the loading indicator of the model
// pages and a few page switches. The data library holds no widget, so the page manager implements this
// interface and registers it at start-up; until one is registered every call is dropped.
//
// The calls may come from any thread; an implementation hands them over to the GUI thread itself and
// returns at once.
class IF_UiNotifier {
public:
    virtual ~IF_UiNotifier();

    // Balloon tips of the tray icon under the page manager's three titles.
    virtual void ShowTip(const QString& message) = 0;
    virtual void ShowTaskTip(const QString& text) = 0;
    virtual void ShowCollectionTip(const QString& text) = 0;

    // The loading indicator of the model pages.
    virtual void EmitApiStartLoading() {}
    virtual void EmitApiCloseLoading() {}
    virtual void ApiFinishLoading(const QMap<QString, QString>& status) {}

    // Page switches and windows the upload and message flows ask for.
    virtual void ShowAlbumPage(int flag) {}
    virtual void SwitchTransferHistoryPage(int page, bool flag) {}
    virtual void ShowPushMessageBox() {}

    // A model-file download has ended (download key: model id followed by the two-digit file type). The
    // implementation queues it to the GUI thread, where the downloading mark is cleared and, on success, the
    // item is marked loaded.
    virtual void SkpFileFinishedLoading(int key, bool ok) {}

    // Registers the page manager's implementation (null unregisters). The caller keeps ownership and
    // unregisters before destroying it.
    static void Register(IF_UiNotifier* notifier);
    static IF_UiNotifier* Registered();
};

// Forwarders for the drivers: each does nothing while no implementation is registered. The tips and page
// switches are the account's of the work that raises them (AccountSession::OfThisWork): nothing of an account
// that has signed out is said, and one raised off the GUI thread is judged again there before it is said.
namespace UiNotify {
void ShowTip(const QString& message);
void ShowTaskTip(const QString& text);
void ShowCollectionTip(const QString& text);
void EmitApiStartLoading();
void EmitApiCloseLoading();
void ApiFinishLoading(const QMap<QString, QString>& status);
void ShowAlbumPage(int flag);
void SwitchTransferHistoryPage(int page, bool flag);
void ShowPushMessageBox();
void SkpFileFinishedLoading(int key, bool ok);
} // namespace UiNotify
