/*
 * Edits the tags of one album as comma-separated text. SetTagsFromCache has to run before each
 * showing: it loads the album id and text and connects the opener to signal_tags_changed. Submit
 * parses the text box, saves the result and reports it to the opener, after which Close cuts that
 * connection and hides the host. Cancel closes too, or goes back to form 1, depending on how the
 * host was opened.
 */
#include "Tags_CreateForm.h"
#include "AlbumFormHost.h"
#include "C_TextButton.h"
#include "Cache_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "UiDriverManager.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

const QString kCaptionStyle = QStringLiteral("color:rgb(68,68,68);font: 12px;");

// geometry is x, y, width and height within parent, which owns the label as its Qt child.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QString& style,
                  QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    label->setFixedSize(geometry.size());
    label->move(geometry.topLeft());
    return label;
}

} // namespace

Tags_CreateForm::Tags_CreateForm(AlbumFormHost* host)
    : MainPageCollectionsBaseForm(500, 300, QStringLiteral(":images/kiv/collections/popup/"), host),
      host(host) {
    InitThisUI();
}

void Tags_CreateForm::InitThisUI() {
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("tagsContent"));
    // This layout holds no widgets: the labels, text box and link are placed by fixed coordinates
    // inside content.
    contentLayout = new QGridLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    captionLabel =
        MakeLabel(content, "captionLabel", QStringLiteral("说明："), kCaptionStyle, {22, 29, 55, 14});
    // The limits are written out in this text, so a change to kMaxTags or kMaxTagLength needs a
    // change here as well.
    ruleLabel = MakeLabel(
        content, "ruleLabel",
        QStringLiteral("每个标签限制10个字，一个相册限制10个标签，多余部分自动丢失；多个标签之间请用"
                       "中文或英文逗号分隔；"),
        QStringLiteral("color:rgb(110,110,110);font: 12px;"), {88, 28, 352, 28});
    ruleLabel->setWordWrap(true);
    tagsCaption =
        MakeLabel(content, "tagsCaption", QStringLiteral("标签："), kCaptionStyle, {22, 65, 55, 14});
    tagsEdit = new QPlainTextEdit(content);
    tagsEdit->setObjectName(QStringLiteral("tagsEdit"));
    tagsEdit->setStyleSheet(QStringLiteral("background:rgb(255,255,255);border:1px solid rgb(198,198,198);"));
    tagsEdit->setFixedSize(350, 120);
    tagsEdit->move(88, 63);
    chooseLink = new C_TextButton(content);
    chooseLink->setObjectName(QStringLiteral("chooseLink"));
    chooseLink->SetText(
        QStringLiteral("<font color='#036CE3' style=' font-size:12px; '>←去选择已存在的标签</font>"));
    chooseLink->setFixedSize(130, 20);
    chooseLink->move(22, 213);
    chooseLink->hide();
    SetContentWidget(content);
    connect(chooseLink, &C_TextButton::clicked, this, &Tags_CreateForm::slot_btn_choose_exist_tags_click);
}

// The full-width comma is replaced before the split, so either kind separates tags: "红，蓝,,红"
// becomes "红,蓝,,红" and yields 红 and 蓝. "=" and "&" go before simplified(), which then closes the
// gap they leave: "a = b" gives "a b".
QStringList Tags_CreateForm::ParseTags(QString text) {
    text.replace(QStringLiteral("，"), QStringLiteral(","));
    text.remove(QLatin1Char('='));
    text.remove(QLatin1Char('&'));
    QStringList tags;
    for (QString part : text.simplified().split(QLatin1Char(','))) {
        if (part.isEmpty())
            continue;
        // Cutting comes before the repeat check, so two tags that differ only after their tenth
        // character count as one.
        part.truncate(kMaxTagLength);
        if (!tags.contains(part))
            tags << part;
        if (tags.size() == kMaxTags)
            break;
    }
    return tags;
}

void Tags_CreateForm::SetTagsFromCache() {
    tagsEdit->clear();
    Cache_DataDriver* cache = Cache_DataDriver::Instance();
    // The id is kept for Submit. tagsText stays as loaded while the user types; Submit reads the
    // text box.
    albumId = cache->GetTagsTarget(tagsText);
    tagsEdit->setPlainText(tagsText);
    // The opener is known only by the slot it offers; each save reaches the opener of this showing alone,
    // as Close drops the connection again.
    if (QObject* sender = cache->GetTagsSender())
        connect(this, SIGNAL(signal_tags_changed(QString)), sender, SLOT(slot_ql_tags_reset(QString)),
                Qt::DirectConnection);
}

// Every path in this form that hides the host comes through here, so no opener stays connected to
// hear about the next album's tags.
void Tags_CreateForm::Close() {
    disconnect(this, &Tags_CreateForm::signal_tags_changed, nullptr, nullptr);
    host->hide();
}

void Tags_CreateForm::Submit() {
    const QStringList tags = ParseTags(tagsEdit->toPlainText());
    // With no tag left after parsing, the form closes without a service call.
    if (tags.isEmpty()) {
        Close();
        return;
    }
    // The user's tag list follows a save at once, in the same wait, as the mini column shows it next.
    RunSubmitCall(
        [albumId = albumId, tags] {
            Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
            const bool saved = driver->ApiSetAlbumTags(albumId, tags);
            // The refresh runs only after a successful save, and its own outcome does not count:
            // the form reports what the save returned.
            if (saved)
                driver->ApiGetMyTags();
            return saved;
        },
        [this, tags](bool saved) {
            UiDriverManager* manager = UiDriverManager::Instance();
            if (saved) {
                manager->ShowCollectionTip(QStringLiteral("设置标签成功"));
                manager->Slot_refresh_my_tags_list_on_mini_main();
                // Closing drops the opener's connection: it hears of the save first.
                emit signal_tags_changed(tags.join(QLatin1Char(',')));
            } else {
                manager->ShowCollectionTip(QStringLiteral("设置标签失败"));
            }
            // A failed save closes the form as well, unlike the album chooser, which stays open
            // for another try.
            Close();
        });
}

void Tags_CreateForm::Cancel() {
    // Opened straight on this form, there is no chooser to return to, so Cancel closes the host.
    if (openedAsCreateForm)
        Close();
    else
        emit signal_change_page(1);
}

void Tags_CreateForm::slot_btn_choose_exist_tags_click() {
    emit signal_change_page(1);
}
