/*
 * Turns a service picture name into an address and a cache path, and fills a label from them. The
 * grey state is held only in the label's style sheet, as a suffix that FillGrey adds and ShowFile
 * removes.
 */
#include "TaskPictures.h"

#include "EndpointConstants.h"
#include "FileUtility.h"
#include "UiHelpers.h"
#include "UtilityLoopDownloader.h"
#include "ZB_Stting.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

constexpr int kSide = 128;
constexpr int kWorkers = 1;
constexpr int kTimeoutSeconds = 130;

const QString kGrey = QStringLiteral("background-color:rgb(168,168,168);");

// Grey goes into the label's style sheet, after its own rules, so the style cannot paint over it.
void FillGrey(QLabel* label) {
    // Clears the old picture first; the suffix check then keeps repeated calls from piling up the
    // grey rule.
    label->clear();
    if (!label->styleSheet().endsWith(kGrey))
        label->setStyleSheet(label->styleSheet() + kGrey);
}

QString HeadImageFolder() {
    const ZB_Stting setting;
    return setting.headImageDir;
}

} // namespace

namespace TaskPictures {

QString Url(const QString& picture) {
    // A bare name such as "a.jpg" gets the prefix, while a text that already contains the prefix
    // is returned unchanged.
    const QString prefix = QString::fromStdString(URL_CLIENT_UPLOAD);
    return picture.contains(prefix) ? picture : prefix + picture;
}

QString CacheFolder() {
    return HeadImageFolder() + QStringLiteral("tasks/");
}

QString LocalPath(const QString& url) {
    const QString name = UrlFileName(url);
    return name.isEmpty() ? QString() : CacheFolder() + name;
}

bool IsGrey(const QLabel* label) {
    return label->styleSheet().endsWith(kGrey);
}

void ShowFile(QLabel* label, const QString& file) {
    // Cuts exactly the grey suffix and so restores the label's own rules; this works only while
    // the grey stays last in the style sheet.
    if (IsGrey(label))
        label->setStyleSheet(label->styleSheet().chopped(kGrey.size()));
    SetLabelPicture(label, kSide, kSide, file, false);
}

UtilityLoopDownloader* Show(QLabel* label, const QString& picture, QObject* owner) {
    const QString url = Url(picture);
    const QString local = LocalPath(url);
    // The empty picture needs its own test, since Url would turn it into the bare prefix.
    if (picture.isEmpty() || local.isEmpty()) {
        FillGrey(label);
        return nullptr;
    }
    // A kept file ends the search: it is shown without asking the service again.
    if (QFileInfo(local).isFile()) {
        ShowFile(label, local);
        return nullptr;
    }
    FillGrey(label);
    const QString temporary = HeadImageFolder() + QStringLiteral("tmp/");
    QDir().mkpath(temporary);
    QDir().mkpath(CacheFolder());
    auto* downloader = new UtilityLoopDownloader(temporary, CacheFolder(), false, kWorkers, kTimeoutSeconds);
    // As a child of owner, the downloader is deleted with it if the picture has not arrived by
    // then.
    downloader->setParent(owner);
    if (downloader->AddTaskWithUrl(1, url, true))
        downloader->WakeUp();
    return downloader;
}

} // namespace TaskPictures
