#pragma once

#include "IF_UiNotifier.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

// Stands in for the page manager: records the tips, the pushed-message toast requests and the album and
// transfer-history page switches the drivers make.
// Calls may come from any thread.
class RecordingUiNotifier : public IF_UiNotifier {
public:
    void ShowTip(const QString& message) override { add(QStringLiteral("tip:") + message); }
    void ShowTaskTip(const QString& text) override { add(QStringLiteral("task:") + text); }
    void ShowCollectionTip(const QString& text) override { add(QStringLiteral("collection:") + text); }
    void ShowPushMessageBox() override { add(QStringLiteral("push box")); }
    void ShowAlbumPage(int flag) override { add(QStringLiteral("album page:%1").arg(flag)); }
    void SwitchTransferHistoryPage(int page, bool flag) override {
        add(QStringLiteral("history page:%1:%2").arg(page).arg(flag));
    }

    QStringList Calls() {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    int Count(const QString& call) { return Calls().count(call); }
    void Clear() {
        QMutexLocker lock(&m_mutex);
        m_calls.clear();
    }

private:
    void add(const QString& call) {
        QMutexLocker lock(&m_mutex);
        m_calls << call;
    }
    QMutex m_mutex;
    QStringList m_calls;
};
