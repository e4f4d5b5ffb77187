/*
 * Builds the widgets both model editors share and turns their contents into the fields and files
 * maps that a save sends. InitThisUI has to run first: it makes the outer grid, then the form
 * column and the side column, and the other methods write into those widgets. A chosen model file
 * or thumbnail enters files at once, whereas texts, version and picture slots are read only by
 * FillFromWidgets. Reset empties the maps along with the widgets, so one popup can serve many
 * shows.
 */
#include "ModelEditorForm.h"
#include "Clickable_QLabel.h"
#include "EditorFileChoice.h"
#include "FormMyDialog_ComboBox.h"
#include "FormMyDialog_LineEdit.h"
#include "IntPopupModelUploadEditor_AddedPic.h"
#include "LoadingWaits.h"
#include "MyHttpPicQlabel.h"
#include "My_button.h"
#include "PopupResources.h"
#include "UiHelpers.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>

namespace {

// 500 * 1024 * 1024 bytes; a file of exactly this size is still taken.
constexpr qint64 kModelLimit = 524288000;
constexpr qint64 kPictureLimit = 5242880;
constexpr int kRowGap = 14;
const QString kNoPicture = QStringLiteral(":images/kiv_interior/others/bg_no_pic.png");
const QString kNoFileYet = QStringLiteral("还未选择素材文件(500M以内)...");
// The %1 is the font size, filled in by arg() for each button: kDarkButton.arg(16) gives
// "font:16px".
const QString kDarkButton =
    QStringLiteral("QLabel{background:rgb(45,62,80);color:white;font:%1px;}QLabel:hover{background:rgb(60,82,"
                   "104);}");
const QString kLightButton = QStringLiteral(
    "QLabel{background:transparent;border:1px solid rgb(115,129,140);color:rgb(29,40,51);font:%1px;}"
    "QLabel:hover{background:rgba(255,255,255,60);}");

// The versions in the order the box lists them; the number is what the service stores.
const QList<QPair<QString, int>> kVersions{{QStringLiteral("暂无"), 0},   {QStringLiteral("SU6.0"), 1},
                                           {QStringLiteral("SU8.0"), 2},  {QStringLiteral("SU2013"), 3},
                                           {QStringLiteral("SU2014"), 4}, {QStringLiteral("SU2015"), 5},
                                           {QStringLiteral("SU2016"), 6}};

Clickable_QLabel* MakeButton(QWidget* parent, const char* name, const QString& text, int width, int height,
                             const QString& style) {
    auto* button = new Clickable_QLabel(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setAlignment(Qt::AlignCenter);
    button->setFixedSize(width, height);
    button->setStyleSheet(style);
    button->SetPassMouseEvents(false);
    return button;
}

QLabel* MakeRowLabel(QWidget* parent, const QString& text) {
    // The two trailing blanks keep the right-aligned text off the field beside it.
    auto* label = new QLabel(text + QStringLiteral("  "), parent);
    label->setFixedWidth(70);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("color:rgb(29,40,51);font:12px;"));
    return label;
}

} // namespace

void ModelEditorForm::InitThisUI(QWidget* popup, const QString& title, QLabel* thumbnailLabel) {
    InitPopupImages();
    // Stored before BuildSideGrid runs, which sizes and places it. The popup decides whether it is
    // a plain label or a MyHttpPicQlabel; later steps find out by qobject_cast.
    thumbnail = thumbnailLabel;
    // One table feeds both: the list keeps the order for the box, the map gives the number for a
    // shown text. The list is appended to, so a second InitThisUI on the same form would list each
    // version twice.
    for (const auto& version : kVersions) {
        versionMap.insert(version.first, version.second);
        versionList << version.first;
    }
    popup->setFixedSize(782, 651);
    popup->setAutoFillBackground(true);
    SetBackgroundColor(popup, 186, 196, 200, 0);

    // Columns: left margin 25, form, stretching space, side column, and 28 for the close button.
    // Rows: head 48, separator, gap 24, the two inner grids, bottom margin 25.
    mainGrid = new QGridLayout(popup);
    ZeroGridLayoutSpacing(mainGrid);
    mainGrid->setColumnMinimumWidth(0, 25);
    mainGrid->setColumnStretch(2, 1);
    mainGrid->setColumnMinimumWidth(4, 28);
    mainGrid->setRowMinimumHeight(0, 48);
    mainGrid->setRowMinimumHeight(2, 24);
    mainGrid->setRowStretch(3, 1);
    mainGrid->setRowMinimumHeight(4, 25);

    auto* head = new QHBoxLayout;
    ZeroBoxLayoutSpacing(head);
    auto* titleLabel = new QLabel(title, popup);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setStyleSheet(QStringLiteral(".QLabel{color:rgb(29,40,51);font:bold 18px;}"));
    auto* subtitle = new QLabel(QStringLiteral("模型或贴图"), popup);
    subtitle->setObjectName(QStringLiteral("subtitle"));
    subtitle->setFixedSize(136, 30);
    subtitle->setContentsMargins(10, 4, 0, 0);
    subtitle->setStyleSheet(QStringLiteral("color:rgb(109,118,124);font:12px;"));
    head->addWidget(titleLabel);
    head->addWidget(subtitle);
    head->addStretch(1);
    mainGrid->addLayout(head, 0, 1, 1, 3);

    closeButton = new My_button(2, popup);
    LoadingWaits::MarkLeave(closeButton);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->SetImageFile(QStringLiteral(":images/kiv_interior/detail/btn_item_detail_close.png"));
    mainGrid->addWidget(closeButton, 0, 4, Qt::AlignLeft | Qt::AlignVCenter);

    auto* separator = new QLabel(popup);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background:rgb(211,217,220);"));
    mainGrid->addWidget(separator, 1, 0, 1, 5);

    // Both builders add their grid to mainGrid, which therefore has to exist by now.
    BuildFormGrid(popup);
    BuildSideGrid(popup);
}

void ModelEditorForm::BuildFormGrid(QWidget* popup) {
    // Made without a parent; the addLayout at the end of this method hands it to mainGrid, which
    // then owns it. The widgets in it belong to the popup.
    formGrid = new QGridLayout;
    ZeroGridLayoutSpacing(formGrid);
    formGrid->setColumnMinimumWidth(0, 70);

    fileButton = MakeButton(popup, "fileButton", QStringLiteral("上传素材"), 254, 38, kDarkButton.arg(16));
    formGrid->addWidget(fileButton, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    fileStatus = new QLabel(kNoFileYet, popup);
    fileStatus->setObjectName(QStringLiteral("fileStatus"));
    fileStatus->setFixedWidth(190);
    fileStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fileStatus->setStyleSheet(QStringLiteral("color:rgb(29,40,51);font:12px;"));
    // Shares the button's cells, one aligned left and one right. They do not overlap: 254 + 190 =
    // 444, while the two columns give at least 70 + 385 = 455.
    formGrid->addWidget(fileStatus, 0, 0, 1, 2, Qt::AlignRight | Qt::AlignVCenter);

    nameEdit = new FormMyDialog_LineEdit(385, 26, popup);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setMaxLength(50);
    nameEdit->setPlaceholderText(QStringLiteral("请输入模型名字"));
    tagsEdit = new FormMyDialog_LineEdit(279, 26, popup);
    tagsEdit->setObjectName(QStringLiteral("tagsEdit"));
    tagsEdit->setMaxLength(150);
    tagsEdit->setPlaceholderText(QStringLiteral("请输入标签(多个标签用,隔开)"));
    versionBox = new FormMyDialog_ComboBox(113, 21, popup);
    versionBox->setObjectName(QStringLiteral("versionBox"));
    contentEdit = new QTextEdit(popup);
    contentEdit->setObjectName(QStringLiteral("contentEdit"));
    contentEdit->setFixedSize(385, 91);
    contentEdit->setStyleSheet(
        QStringLiteral("QTextEdit{background:transparent;border:1px solid rgb(115,129,140);}"));
    // Pasted text loses its formatting at once, so the user sees what toPlainText() will deliver
    // to the save.
    contentEdit->setAcceptRichText(false);
    pictures = new IntPopupModelUploadEditor_AddedPic(popup);
    pictures->setObjectName(QStringLiteral("pictureStrip"));

    const QList<QPair<QString, QWidget*>> rows{{QStringLiteral("模型名称"), nameEdit},
                                               {QStringLiteral("标      签"), tagsEdit},
                                               {QStringLiteral("版      本"), versionBox},
                                               {QStringLiteral("模型说明"), contentEdit},
                                               {QStringLiteral("模型图片"), pictures}};
    // Row 0 holds the file button. Each pass takes two rows, a gap and then the field: the name
    // uses 1 and 2, the tags 3 and 4, the pictures 9 and 10. That leaves row 11 for the stretch
    // that keeps the fields at the top.
    int row = 1;
    for (const auto& entry : rows) {
        formGrid->setRowMinimumHeight(row++, kRowGap);
        QLabel* label = MakeRowLabel(popup, entry.first);
        formGrid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignTop);
        formGrid->addWidget(entry.second, row, 1, Qt::AlignLeft | Qt::AlignTop);
        ++row;
    }
    formGrid->setRowStretch(row, 1);
    mainGrid->addLayout(formGrid, 3, 1);
}

void ModelEditorForm::BuildSideGrid(QWidget* popup) {
    sideGrid = new QGridLayout;
    ZeroGridLayoutSpacing(sideGrid);
    thumbnail->setObjectName(QStringLiteral("thumbnail"));
    // Reset and ChooseThumbnail crop their pictures to the same 250 by 250, so the three places
    // must change together.
    thumbnail->setFixedSize(250, 250);
    thumbnail->setAlignment(Qt::AlignCenter);
    thumbnail->setStyleSheet(QStringLiteral("border:1px solid rgb(144,157,165);"));
    sideGrid->addWidget(thumbnail, 0, 0, 1, 2);
    sideGrid->setRowMinimumHeight(1, 10);

    thumbButton =
        MakeButton(popup, "thumbButton", QStringLiteral("更改缩略图"), 94, 28, kLightButton.arg(12));
    sideGrid->addWidget(thumbButton, 2, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* sizeHint = new QLabel(QStringLiteral("大小：5M以内"), popup);
    sizeHint->setObjectName(QStringLiteral("thumbSizeHint"));
    sizeHint->setFixedSize(100, 15);
    sizeHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sizeHint->setStyleSheet(QStringLiteral("color:rgb(123,132,138);font:12px;"));
    sideGrid->addWidget(sizeHint, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    // The empty row 3 takes the spare height and so pushes the save and cancel buttons to the
    // bottom.
    sideGrid->setRowStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    ZeroBoxLayoutSpacing(buttons);
    saveButton = MakeButton(popup, "saveButton", QStringLiteral("保存"), 81, 35, kDarkButton.arg(14));
    cancelButton = MakeButton(popup, "cancelButton", QStringLiteral("取消"), 81, 35, kLightButton.arg(14));
    LoadingWaits::MarkLeave(cancelButton);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addSpacing(12);
    buttons->addWidget(cancelButton);
    sideGrid->addLayout(buttons, 4, 0, 1, 2);
    sideGrid->setRowMinimumHeight(4, 35);
    mainGrid->addLayout(sideGrid, 3, 3);
}

void ModelEditorForm::Reset() {
    fileStatus->setText(kNoFileYet);
    fileStatus->setToolTip(QString());
    nameEdit->clear();
    tagsEdit->clear();
    contentEdit->clear();
    if (auto* remote = qobject_cast<MyHttpPicQlabel*>(thumbnail))
        remote->SetPictureUrl(QString()); // drops a picture still on its way
    // Drawn after the remote address is dropped, so that the placeholder is the last picture put
    // on the label.
    SetLabelPictureCropped(thumbnail, 250, 250, kNoPicture, false);
    SelectVersion(QStringLiteral("暂无"));
    fields.clear();
    files.clear();
    // Covers paths and "del" marks only; stored pictures stay in the slots until
    // ClearShownPictures, which the update popup calls itself.
    pictures->Clear();
}

void ModelEditorForm::SelectVersion(const QString& text) {
    versionBox->clear();
    versionBox->addItems(versionList);
    // The match is exact, case included. For an empty or unlisted text findText returns -1 and the
    // box shows no choice, which FillFromWidgets writes as "0".
    versionBox->setCurrentIndex(versionBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ModelEditorForm::ShowFileName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // Cutting in the middle keeps both the start of a long name and its ending, such as ".skp",
    // readable; the tooltip carries the whole name.
    fileStatus->setText(fileStatus->fontMetrics().elidedText(name, Qt::ElideMiddle, fileStatus->width()));
    fileStatus->setToolTip(name);
}

bool ModelEditorForm::ChooseModelFile() {
    // The thumbnail serves as the asker because it is a widget inside the popup, over whose window
    // the dialog opens.
    const QString path =
        EditorFileChoice::Choose(QStringLiteral("选择要上传的素材文件"), QStringLiteral("Su (*.skp )"),
                                 kModelLimit, QStringLiteral("素材文件不能超500M"), thumbnail);
    if (path.isEmpty())
        return false;
    // Only a choice made here creates this entry; ShowFileName alone, as used for a stored model,
    // records nothing to upload. Refusal in the upload popup tests for it.
    files[QStringLiteral("model_file")] = path;
    ShowFileName(path);
    return true;
}

bool ModelEditorForm::ChooseThumbnail() {
    const QString path =
        EditorFileChoice::Choose(QStringLiteral("选择图片文件"), QStringLiteral("Images (*.jpg *.jpeg )"),
                                 kPictureLimit, QStringLiteral("图片不能超5M"), thumbnail);
    // A cancelled or refused choice leaves an earlier thumbnail both on the label and in files.
    if (path.isEmpty())
        return false;
    files[QStringLiteral("thumb_file")] = path;
    if (auto* remote = qobject_cast<MyHttpPicQlabel*>(thumbnail))
        remote->SetPictureUrl(QString()); // the stored thumbnail, still on its way, must not cover this one
    SetLabelPictureCropped(thumbnail, 250, 250, path, false);
    return true;
}

QString ModelEditorForm::Name() const {
    // simplified() trims the ends and folds inner white space: "  a   b " becomes "a b", and
    // blanks alone become the empty name both popups refuse.
    return nameEdit->text().simplified();
}

// Overwrites its own keys and leaves others, such as "id" and the chosen file paths, as they are,
// so it can run again for a second try.
void ModelEditorForm::FillFromWidgets() {
    fields[QStringLiteral("name")] = Name();
    fields[QStringLiteral("label")] = tagsEdit->text().simplified();
    // Line breaks count as white space here, so a description of two lines is saved as one, joined
    // by a blank.
    fields[QStringLiteral("content")] = contentEdit->toPlainText().simplified();
    // "SU2014" is sent as "4"; a text missing from the map falls back to 0, the number of "暂无".
    fields[QStringLiteral("versions")] = QString::number(versionMap.value(versionBox->currentText(), 0));
    // One joined text for the four slots, not a single path: "/p/1.jpg|||del" means a new picture
    // in slot 0, nothing chosen in 1 and 2, and a removal in 3.
    files[QStringLiteral("modelImgs")] = pictures->GetPicturesText();
}
