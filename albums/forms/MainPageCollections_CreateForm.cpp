/*
 * Asks for a new album's name and description and has the service create the album. ResetForKind
 * fits the wording to the kind of album and clears the fields before the form is shown; Submit
 * checks the name and sends the call through RunSubmitCall. Where the user ends up depends on
 * openedAsCreateForm: the host closes if the form was opened directly, otherwise the gather form
 * returns.
 */
#include "MainPageCollections_CreateForm.h"
#include "AlbumFormHost.h"
#include "Cache_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "UiDriverManager.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace {

const QString kLabelStyle = QStringLiteral("color:rgb(68,68,68);font: 12px;");
const QString kFieldStyle = QStringLiteral("background:rgb(255,255,255);border:1px solid rgb(198,198,198);");
const QString kHintStyle = QStringLiteral("color:rgb(110,110,110);font: 12px;");
const QString kLengthHint = QStringLiteral("最多20个字");
// What a refused name is told beside the field, where the user looks: a tray balloon may never show.
const QString kNameRefused = QStringLiteral("请输入合适的名称。");
const QString kRefusedStyle = QStringLiteral("color:rgb(225,60,60);font: 12px;");

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QString& style, int width,
                  int height, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    label->setFixedSize(width, height);
    label->move(x, y);
    return label;
}

} // namespace

MainPageCollections_CreateForm::MainPageCollections_CreateForm(AlbumFormHost* host)
    : MainPageCollectionsBaseForm(500, 300, QStringLiteral(":images/kiv/collections/popup/"), host),
      host(host) {
    // The base constructor has already built the frame, so the layout that SetContentWidget needs
    // exists by now.
    InitThisUI();
}

void MainPageCollections_CreateForm::InitThisUI() {
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("createContent"));
    contentLayout = new QGridLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    nameLabel = MakeLabel(content, "nameLabel", QStringLiteral("相册名称："), kLabelStyle, 85, 14, 20, 29);
    nameEdit = new QLineEdit(content);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setStyleSheet(kFieldStyle);
    // Has to agree with the limit named in kLengthHint.
    nameEdit->setMaxLength(20);
    nameEdit->setFixedSize(190, 28);
    nameEdit->move(88, 21);
    lengthHint = MakeLabel(content, "lengthHint", kLengthHint, kHintStyle, 62, 14, 288, 28);
    briefLabel = MakeLabel(content, "briefLabel", QStringLiteral("相册简介："), kLabelStyle, 85, 14, 20, 65);
    briefEdit = new QTextEdit(content);
    briefEdit->setObjectName(QStringLiteral("briefEdit"));
    briefEdit->setStyleSheet(kFieldStyle);
    briefEdit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    briefEdit->setFixedSize(350, 120);
    briefEdit->move(88, 63);
    SetContentWidget(content);
    // textEdited fires for the user's typing only, not for clear() or setText(), so a refusal
    // stays visible until the user changes the name.
    connect(nameEdit, &QLineEdit::textEdited, this, [this] { ShowNameHint(false); });
}

void MainPageCollections_CreateForm::ShowNameHint(bool refused) {
    lengthHint->setText(refused ? kNameRefused : kLengthHint);
    lengthHint->setStyleSheet(refused ? kRefusedStyle : kHintStyle);
    // The refusal text is longer than the length hint, and the label has a fixed width, so the
    // width changes along with the text.
    lengthHint->setFixedWidth(refused ? 150 : 62);
}

void MainPageCollections_CreateForm::ResetForKind() {
    const QString stored =
        Cache_DataDriver::Instance()->GetString(QStringLiteral("createNewAlbum"), QStringLiteral("type"));
    // Text that is not a number gives 0, which keeps the default wording, as does any kind other
    // than 2 or 3. For example "2" gives the sales wording. The kind is also what Submit sends to
    // the service.
    kind = int(stored.toUInt(nullptr, 10));
    QString name = QStringLiteral("收藏集");
    if (kind == 2)
        name = QStringLiteral("销售集");
    else if (kind == 3)
        name = QStringLiteral("企业集");
    nameLabel->setText(name + QStringLiteral("名称："));
    briefLabel->setText(name + QStringLiteral("简介："));
    nameEdit->clear();
    briefEdit->clear();
    ShowNameHint(false);
}

void MainPageCollections_CreateForm::Submit() {
    // An album needs a name that says something: blanks alone would make a nameless album.
    const QString title = nameEdit->text().simplified();
    UiDriverManager* manager = UiDriverManager::Instance();
    if (title.isEmpty()) {
        ShowNameHint(true);
        return;
    }
    // The call runs on a worker, so it gets copies of title and kind and touches no widget. The
    // first callback uses this, which is fine because it runs only while the form is still open;
    // the last one captures only the manager.
    RunSubmitCall(
        [title, kind = kind] {
            int newId = 0;
            return Kiv_UserCollections_DataDriver::Instance()->ApiCreateAlbum(title, kind, &newId);
        },
        [this, manager](bool created) {
            if (!created) {
                // The form stays with what was typed, so the user can try again.
                manager->ShowCollectionTip(QStringLiteral("创建失败"));
                return;
            }
            // Opened directly, the form has no gather form to go back to, so the page is switched
            // and the host hidden. Otherwise the host shows form 1, which reloads as it is shown.
            if (openedAsCreateForm) {
                manager->Slot_CollectionPage_Switch(31601);
                host->hide();
            } else {
                emit signal_change_page(1);
            }
        },
        [manager](bool created) {
            // Closed while the album was made: the album is there all the same, so the album lists show it
            // where they stand, without taking the user anywhere.
            if (created)
                manager->Slot_CollectionPage_Refresh();
        });
}

void MainPageCollections_CreateForm::Cancel() {
    // Leaves by the same two ways as a successful Submit, but without switching the page.
    if (openedAsCreateForm)
        host->hide();
    else
        emit signal_change_page(1);
}
