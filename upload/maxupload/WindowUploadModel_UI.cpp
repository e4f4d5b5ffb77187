// Building the single model upload window: the head, the three pages of the body and the bottom bar.
#include "MainPageUploadToModelLibMenu.h"
#include "MyButtonAlphaBack.h"
#include "PageUploadToModelLibMenuChoosedDisplay.h"
#include "UiHelpers.h"
#include "UploadFormParts.h"
#include "WindowUploadModel.h"
#include "WindowUserSetting_Head.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Given to the two visible captions that stand directly on the form page, for the picture and the
// name; captions inside the file panel keep the default look.
const QString kBoldCaption = QStringLiteral("color:rgb(68,68,68);font:bold 12px;");

// The parent owns the button, so a caller need not keep the pointer. The rectangle holds only
// where no layout manages the button: the category page passes an empty QRect because its grid
// sets size and place, while the form and textures pages rely on fixed coordinates.
QPushButton* PushButton(QWidget* parent, const QString& text, const char* name, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

// The user cannot type here, so the text changes only through code; on the form each such field
// has a button beside it.
QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name, const QRect& geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setGeometry(geometry);
    return edit;
}

} // namespace

// Right-aligned so that the text ends close to its field: on the form page a caption at x 10, 60
// wide, ends at 70 and the field starts at 80; in the panel the gap is 5 pixels. The label is
// returned so that a caller can restyle or hide it.
QLabel* WindowUploadModel::Caption(QWidget* parent, const QString& text, const char* name,
                                   const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(geometry);
    return label;
}

// The order matters: the frame supplies the body that the pages take as parent and the bar that
// holds the two bottom buttons, and the pages must be built before their buttons can be connected.
void WindowUploadModel::InitThisUI() {
    UploadFormParts::FrameSideWindow(this, m_width, m_height, QStringLiteral("从MAX内部添加"));

    const UploadFormParts::SideWindowFrame frame =
        UploadFormParts::BuildSideWindowFrame(this, QStringLiteral("uploadBody"));
    m_head = frame.head;
    m_head->SetTitle(QStringLiteral("上传模型到KIV云"));
    m_body = frame.body;
    m_bottomBar = frame.bottomBar;
    BuildFormPage();
    BuildCategoryPage();
    BuildTexturesPage();
    // All three pages share one grid cell, so they would lie over each other if shown together;
    // switching pages means showing one and hiding the others.
    for (QWidget* page : {m_formPage, m_categoryPage, m_texturesPage})
        frame.bodyLayout->addWidget(page, 0, 1);

    m_okButton = UploadFormParts::Button(m_bottomBar, QStringLiteral("确定"), QStringLiteral("okButton"));
    // Positions are relative to the bottom bar and fixed, so they fit the default width of 567 and
    // do not follow a change of m_width.
    m_okButton->move(490, 8);
    m_closeButton =
        UploadFormParts::Button(m_bottomBar, QStringLiteral("关闭"), QStringLiteral("closeButton"));
    m_closeButton->move(400, 8);

    connect(m_okButton, &MyButtonAlphaBack::clicked, this,
            &WindowUploadModel::slot_btn_window_mbtn_ok_clicked);
    connect(m_closeButton, &MyButtonAlphaBack::clicked, this,
            &WindowUploadModel::slot_btn_window_close_clicked);
    // These four buttons are created by BuildFormPage, so connecting them any earlier would use
    // null pointers. The other two pages connect their own buttons while they are built.
    connect(m_modelButton, &QPushButton::clicked, this,
            &WindowUploadModel::slot_qpb_choose_model_path_clicked);
    connect(m_thumbButton, &QPushButton::clicked, this,
            &WindowUploadModel::slot_qpb_choose_model_thumb_path_clicked);
    connect(m_categoryButton, &QPushButton::clicked, this,
            &WindowUploadModel::slot_qpb_choose_model_ctg_clicked);
    connect(m_addTexturesButton, &QPushButton::clicked, this,
            &WindowUploadModel::slot_qpb_add_texture_clicked);
    ShowFormPage();
}

// No layout is used here: every control has fixed coordinates. Controls in the file panel count
// from the panel's corner, so the model field at x 65 stands at 200 + 65 = 265 on the page.
void WindowUploadModel::BuildFormPage() {
    m_formPage = new QWidget(m_body);
    m_formPage->setObjectName(QStringLiteral("formPage"));

    Caption(m_formPage, QStringLiteral("缩略图:"), "thumbPictureCaption", QRect(10, 20, 60, 25))
        ->setStyleSheet(kBoldCaption);
    m_thumbPicture = new QLabel(m_formPage);
    m_thumbPicture->setObjectName(QStringLiteral("thumbPicture"));
    m_thumbPicture->setGeometry(80, 20, 100, 100);
    m_thumbPicture->setStyleSheet(QStringLiteral("border:1px solid rgb(128,128,128);"));
    Caption(m_formPage, QStringLiteral("模型名称:"), "nameCaption", QRect(10, 210, 60, 25))
        ->setStyleSheet(kBoldCaption);
    m_nameEdit = new QLineEdit(m_formPage);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->setGeometry(80, 210, 450, 25);

    // Built as the window always had them, and never shown or read.
    QLabel* keywordsCaption =
        Caption(m_formPage, QStringLiteral("关键字:"), "keywordsCaption", QRect(10, 240, 60, 25));
    m_keywordsEdit = new QTextEdit(QStringLiteral("本功能暂不开放"), m_formPage);
    m_keywordsEdit->setObjectName(QStringLiteral("keywordsEdit"));
    m_keywordsEdit->setEnabled(false);
    m_keywordsEdit->setGeometry(80, 240, 300, 55);
    m_keywordsHint = new QLabel(QStringLiteral("多关键字请用,号分隔开.例:椅子,中式"), m_formPage);
    m_keywordsHint->setObjectName(QStringLiteral("keywordsHint"));
    m_keywordsHint->setGeometry(80, 300, 200, 25);

    auto* panel = new QWidget(m_formPage);
    panel->setObjectName(QStringLiteral("filePanel"));
    // The panel starts 20 pixels right of the picture, which ends at x 180. Its height just holds
    // the last row, at y 150 and 25 high; a further row needs a taller panel or it is clipped.
    panel->setGeometry(200, 20, 360, 175);
    Caption(panel, QStringLiteral("模型文件:"), "modelCaption", QRect(0, 0, 60, 25));
    m_modelEdit = ReadOnlyEdit(panel, "modelEdit", QRect(65, 0, 160, 25));
    m_modelButton = PushButton(panel, QStringLiteral("选择..."), "modelButton", QRect(230, 0, 50, 25));
    m_addTexturesButton =
        PushButton(panel, QStringLiteral("添加贴图..."), "addTexturesButton", QRect(280, 0, 75, 25));
    auto* hint = new QLabel(QStringLiteral("(请保证你模型和贴图在同一文件夹内)"), panel);
    hint->setObjectName(QStringLiteral("texturesHint"));
    hint->setGeometry(65, 30, 220, 25);
    Caption(panel, QStringLiteral("缩略图:"), "thumbCaption", QRect(0, 60, 60, 25));
    m_thumbEdit = ReadOnlyEdit(panel, "thumbEdit", QRect(65, 60, 160, 25));
    m_thumbButton = PushButton(panel, QStringLiteral("选择..."), "thumbButton", QRect(230, 60, 60, 25));
    Caption(panel, QStringLiteral("MAX版本:"), "versionCaption", QRect(0, 90, 60, 25));
    m_versionBox = new QComboBox(panel);
    m_versionBox->setObjectName(QStringLiteral("versionBox"));
    m_versionBox->setGeometry(65, 90, 100, 25);
    // The list has ten entries: max9 at index 0, then index = year - 2007, so max2008 is 1 and
    // max2016 is 9. An entry inserted in between shifts the indexes after it.
    m_versionBox->addItem(QStringLiteral("max9"));
    for (int year = 2008; year <= 2016; ++year)
        m_versionBox->addItem(QStringLiteral("max%1").arg(year));
    Caption(panel, QStringLiteral("贴图:"), "texturesCaption", QRect(165, 90, 60, 25));
    m_texturesBox = new QComboBox(panel);
    m_texturesBox->setObjectName(QStringLiteral("texturesBox"));
    m_texturesBox->setGeometry(230, 90, 100, 25);
    // Index 0 means no textures and index 1 means textures. The box is disabled, so only code can
    // change the selection.
    m_texturesBox->addItems({QStringLiteral("无贴图"), QStringLiteral("有贴图")});
    m_texturesBox->setEnabled(false);
    Caption(panel, QStringLiteral("模型分类:"), "categoryCaption", QRect(0, 120, 60, 25));
    m_categoryEdit = ReadOnlyEdit(panel, "categoryEdit", QRect(65, 120, 160, 25));
    m_categoryButton =
        PushButton(panel, QStringLiteral("选择..."), "categoryButton", QRect(230, 120, 60, 25));
    QLabel* styleCaption = Caption(panel, QStringLiteral("模型风格:"), "styleCaption", QRect(0, 150, 60, 25));
    m_styleEdit = new QLineEdit(QStringLiteral("本功能暂不开放"), panel);
    m_styleEdit->setObjectName(QStringLiteral("styleEdit"));
    m_styleEdit->setEnabled(false);
    m_styleEdit->setGeometry(65, 150, 160, 25);

    // The casts give the braced list a single element type, without which the loop does not
    // compile. A child hidden explicitly stays hidden when its page is shown, so one pass here is
    // enough.
    for (QWidget* unused : {static_cast<QWidget*>(keywordsCaption), static_cast<QWidget*>(m_keywordsEdit),
                            static_cast<QWidget*>(m_keywordsHint), static_cast<QWidget*>(styleCaption),
                            static_cast<QWidget*>(m_styleEdit)})
        unused->hide();
}

// The grid has the menu on the left over both rows, a 10 pixel gap as column 1, and the display
// above the buttons on the right, where all spare width and height goes.
void WindowUploadModel::BuildCategoryPage() {
    m_categoryPage = new QWidget(m_body);
    m_categoryPage->setObjectName(QStringLiteral("categoryPage"));
    m_menu = new MainPageUploadToModelLibMenu(m_categoryPage);
    m_display = new PageUploadToModelLibMenuChoosedDisplay(m_categoryPage);
    QPushButton* back = PushButton(m_categoryPage, QStringLiteral("返回"), "categoryBackButton", QRect());
    QPushButton* ok = PushButton(m_categoryPage, QStringLiteral("确定"), "categoryOkButton", QRect());

    auto* layout = new QGridLayout(m_categoryPage);
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(m_menu, 0, 0, 2, 1);
    layout->setColumnMinimumWidth(1, 10);
    layout->addWidget(m_display, 0, 2);
    // Both buttons share one cell; only their opposite alignments keep them apart.
    layout->addWidget(back, 1, 2, Qt::AlignLeft);
    layout->addWidget(ok, 1, 2, Qt::AlignRight);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(0, 1);
    layout->setRowMinimumHeight(1, 30);

    // Queued, so the display is updated from the event loop after the menu has finished the code
    // that emitted the signal, not in the middle of it.
    connect(m_menu, &MainPageUploadToModelLibMenu::signal_display_menu_item_name, m_display,
            &PageUploadToModelLibMenuChoosedDisplay::slot_display_menu_item_name, Qt::QueuedConnection);
    connect(back, &QPushButton::clicked, this, &WindowUploadModel::slot_qpb_page_ctg_return_clicked);
    connect(ok, &QPushButton::clicked, this, &WindowUploadModel::slot_qpb_page_ctg_ok_clicked);
}

void WindowUploadModel::BuildTexturesPage() {
    m_texturesPage = new QWidget(m_body);
    m_texturesPage->setObjectName(QStringLiteral("texturesPage"));
    auto* title = new QLabel(QStringLiteral("贴图列表"), m_texturesPage);
    title->setObjectName(QStringLiteral("texturesTitle"));
    m_textureList = new QListWidget(m_texturesPage);
    m_textureList->setObjectName(QStringLiteral("textureList"));
    // Several rows can be selected at once, so the delete slot has to expect more than one
    // selected item.
    m_textureList->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* layout = new QGridLayout(m_texturesPage);
    layout->addWidget(title, 0, 0);
    layout->addWidget(m_textureList, 1, 0);
    layout->setRowStretch(1, 1);
    // The buttons stand over the list's bottom edge.
    layout->setRowMinimumHeight(2, 40);

    // The three buttons are 60 wide and 80 apart, and the last ends at x 538. They are children of
    // the page but not in its layout, so they keep their place when the page is resized.
    QPushButton* add =
        PushButton(m_texturesPage, QStringLiteral("添加"), "texturesAddButton", QRect(318, 300, 60, 25));
    QPushButton* remove =
        PushButton(m_texturesPage, QStringLiteral("删除"), "texturesDeleteButton", QRect(398, 300, 60, 25));
    QPushButton* ok =
        PushButton(m_texturesPage, QStringLiteral("确定"), "texturesOkButton", QRect(478, 300, 60, 25));
    // Puts the buttons on top of their siblings, so the list can neither cover them nor take their
    // clicks where they overlap.
    for (QPushButton* button : {add, remove, ok})
        button->raise();
    connect(add, &QPushButton::clicked, this, &WindowUploadModel::slot_qpb_page_textures_add_clicked);
    connect(remove, &QPushButton::clicked, this, &WindowUploadModel::slot_qpb_page_textures_delete_clicked);
    connect(ok, &QPushButton::clicked, this, &WindowUploadModel::slot_qpb_page_textures_ok_clicked);
}
