/*
 * Builds one window that shows the kit's widgets side by side in fixed looks, such as normal,
 * hover and pressed. MakeKitGallery is the entry point: it registers the images, lays a grid on a
 * new window and hands one column layout after another to the add functions, which append a
 * heading and rows of widgets. Small factories make the repeated pieces, and hover looks are
 * forced by a direct call or a synthetic enter event. Widgets are created without a parent and get
 * their owner from the layout they join, so each one built here has to end up in a layout under
 * the window.
 */
#include "KitGallery.h"
#include "ListsGallery.h"
#include "C_System_Menu.h"
#include "C_TextButton.h"
#include "C_TextButton_A.h"
#include "C_WidgetBar.h"
#include "Clickable_QLabel.h"
#include "IntSelectPagesBar.h"
#include "MyButtonAlphaBack.h"
#include "MyCheckBox.h"
#include "MyHttpPicQlabel.h"
#include "MyMsgBox_A.h"
#include "MyQLineEdit_B.h"
#include "MyQLineEdit_C.h"
#include "MyQLineEdit_Switchable.h"
#include "My_Label_Tabs.h"
#include "My_button.h"
#include "SelectPagesBar.h"
#include "UiHelpers.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// Outside any namespace: the macro declares the resource's init function where it stands.
static void initGalleryImages() {
    // The static local runs the lambda on the first call only, so building the gallery again
    // doesn't register the resource twice. An explicit registration matters when the resource sits
    // in a static library, where the linker may drop its automatic initialiser.
    static const bool done = [] {
        Q_INIT_RESOURCE(kit_gallery);
        return true;
    }();
    // The variable exists only for its initialiser and is never read, which would otherwise draw a
    // compiler warning.
    Q_UNUSED(done);
}

namespace {

// Puts a widget in its hover look the way the mouse would.
void hover(QWidget* w) {
    // One point serves as the local, window and global position, so a widget that reads the global
    // position from this event gets (1, 1), not its real place on screen.
    const QPointF at(1, 1);
    QEnterEvent event(at, at, at);
    // sendEvent delivers at once, so the widget has handled the enter before this returns, and the
    // event can live on the stack. No leave event is sent afterwards.
    QCoreApplication::sendEvent(w, &event);
}

// A three-frame strip (normal, hover, pressed) of a flat square with a model glyph.
QPixmap tileStrip(int side) {
    // The order of the fills is the order of the frames in the strip: normal, hover, pressed.
    const QColor fills[] = {QColor(0, 151, 241), QColor(51, 178, 255), QColor(0, 110, 180)};
    QPixmap strip(side * 3, side);
    // A new pixmap has undefined contents, so it is cleared first; the area outside the rounded
    // corners stays transparent.
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        // Half a pixel is kept free on each side so the smoothed edge stays inside its own frame.
        // With side 36 the strip is 108 x 36, and frame 1 runs from x 36.5 to 71.5, clear of frame
        // 2, which starts at 72.
        const QRectF r(i * side + 0.5, 0.5, side - 1, side - 1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fills[i]);
        painter.drawRoundedRect(r, 5, 5);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        // The inset is 30% of the side on each edge: for side 36 that is 10.8, which leaves a
        // white outline 13.4 wide in a frame 35 wide.
        painter.drawRect(r.adjusted(side * 0.3, side * 0.3, -side * 0.3, -side * 0.3));
    }
    return strip;
}

QLabel* heading(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color:rgb(36,50,64);font:bold 13px;"));
    return label;
}

QLabel* note(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color:rgb(120,120,120);font:11px;"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A widget with its caption under it.
QWidget* captioned(QWidget* widget, const QString& caption) {
    // The box adopts both the widget and its caption through the layout, so deleting the box
    // deletes them too. The box itself has no parent until the caller adds it to a layout.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(widget, 0, Qt::AlignHCenter);
    layout->addWidget(note(caption), 0, Qt::AlignHCenter);
    return box;
}

// The row is attached to the column before it is filled, so the column owns it and the caller only
// adds widgets to the returned pointer.
QHBoxLayout* row(QVBoxLayout* column) {
    auto* layout = new QHBoxLayout;
    layout->setSpacing(14);
    column->addLayout(layout);
    return layout;
}

My_button* tile(int state, int badge = 0, bool onPicture = false) {
    // The 3 goes with the three frames that tileStrip draws. States count from 1 while the frames
    // in the strip count from 0, so the callers pass 1, 2 and 3 for normal, hover and pressed.
    auto* button = new My_button(3);
    button->SetImage(tileStrip(36));
    button->SetBadgeCount(badge, onPicture);
    button->SetState(state);
    return button;
}

void addPictureButtons(QVBoxLayout* column) {
    column->addWidget(heading(QStringLiteral("图片按钮 My_button")));
    QHBoxLayout* states = row(column);
    states->addWidget(captioned(tile(1), QStringLiteral("常态")));
    states->addWidget(captioned(tile(2), QStringLiteral("悬停")));
    states->addWidget(captioned(tile(3), QStringLiteral("按下")));
    // The badge samples cover one, two and three digits, and 12 appears both with and without the
    // on-picture flag so the two styles can be compared.
    states->addWidget(captioned(tile(1, 5), QStringLiteral("角标 5")));
    states->addWidget(captioned(tile(1, 12, true), QStringLiteral("图上 12")));
    states->addWidget(captioned(tile(1, 100, true), QStringLiteral("图上 100")));
    states->addWidget(captioned(tile(1, 12), QStringLiteral("角标 12")));
    // The closing stretch takes the spare width, so the tiles stay together at the left instead of
    // spreading over the row.
    states->addStretch(1);

    QHBoxLayout* small = row(column);
    auto* close = new My_button(2);
    close->SetImageFile(QStringLiteral(":images/kiv/common/btn_close_window_2.png"));
    auto* closeHover = new My_button(2);
    closeHover->SetImageFile(QStringLiteral(":images/kiv/common/btn_close_window_2.png"));
    closeHover->SetState(2);
    auto* dark = new QWidget;
    dark->setObjectName(QStringLiteral("closeButtons"));
    SetBackgroundColor(dark, 36, 50, 64, 0);
    auto* darkLayout = new QHBoxLayout(dark);
    darkLayout->setContentsMargins(8, 5, 8, 5);
    darkLayout->addWidget(close);
    darkLayout->addWidget(closeHover);
    small->addWidget(captioned(dark, QStringLiteral("关闭 常态/悬停")));
    auto* framed = new My_button(-1);
    framed->setText(QStringLiteral("编辑标签"));
    framed->setFixedHeight(20);
    auto* framedHover = new My_button(-1);
    framedHover->setText(QStringLiteral("编辑标签"));
    hover(framedHover);
    small->addWidget(captioned(framed, QStringLiteral("文字按钮")));
    small->addWidget(captioned(framedHover, QStringLiteral("文字按钮 悬停")));
    small->addStretch(1);
}

MyButtonAlphaBack* alphaButton(int kind, const QString& text, bool withIcon) {
    auto* button = new MyButtonAlphaBack(nullptr, kind, false);
    button->SetText(text);
    button->SetTextStyle(QStringLiteral("color:rgb(20,30,40);font:13px;"));
    if (withIcon)
        button->SetIcon(QStringLiteral(":/gallery/user.png"));
    else
        button->ShowIcon(false, QString());
    button->SetIconSpacing(4);
    // Kind 2 gets a taller, narrower button, 64 x 52, and any other kind gets 96 x 30.
    button->setFixedSize(kind == 2 ? 64 : 96, kind == 2 ? 52 : 30);
    return button;
}

void addStyleButtons(QVBoxLayout* column) {
    column->addWidget(heading(QStringLiteral("样式按钮 MyButtonAlphaBack")));
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("alphaPanel"));
    SetBackgroundColor(panel, 120, 140, 160, 0);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(14);
    layout->addWidget(alphaButton(1, QStringLiteral("我的主页"), true));
    MyButtonAlphaBack* held = alphaButton(1, QStringLiteral("保持悬停"), true);
    held->SetHover(true);
    layout->addWidget(held);
    layout->addWidget(alphaButton(2, QStringLiteral("上传"), true));
    layout->addWidget(alphaButton(1, QStringLiteral("无图标"), false));
    layout->addStretch(1);
    column->addWidget(panel);
}

void addLinks(QVBoxLayout* column) {
    column->addWidget(heading(QStringLiteral("文字链接 C_TextButton / Clickable_QLabel")));
    QHBoxLayout* links = row(column);
    auto* link = new C_TextButton;
    link->SetText(QStringLiteral("忘记密码"));
    auto* linkHover = new C_TextButton;
    linkHover->SetText(QStringLiteral("忘记密码"));
    hover(linkHover);
    auto* plain = new C_TextButton_A;
    plain->SetText(QStringLiteral("注册账号"));
    hover(plain);
    auto* label = new Clickable_QLabel;
    label->setText(QStringLiteral("查看全部 >"));
    label->setStyleSheet(QStringLiteral("color:rgb(0,151,241);"));
    links->addWidget(captioned(link, QStringLiteral("常态")));
    links->addWidget(captioned(linkHover, QStringLiteral("悬停 下划线")));
    links->addWidget(captioned(plain, QStringLiteral("_A 悬停 无下划线")));
    links->addWidget(captioned(label, QStringLiteral("可点击标签")));
    links->addStretch(1);
}

void addPageBars(QVBoxLayout* column) {
    column->addWidget(heading(QStringLiteral("页码条 SelectPagesBar / IntSelectPagesBar")));
    // With 20 pages the samples take a page at the start, one further in and one near the end; the
    // bar of 5 pages shows a short range. A new case needs only another line in this table.
    const struct {
        bool interior;
        int count;
        int page;
    } bars[] = {{false, 20, 1}, {false, 20, 6}, {false, 20, 16},
                {false, 5, 3},  {true, 20, 6},  {true, 20, 18}};
    for (const auto& b : bars) {
        // The two bar classes are different pointer types, so both branches are cast to the shared
        // base to give the conditional one type. The calls below then work for either class.
        IF_SelectPagesBar* bar = b.interior ? static_cast<IF_SelectPagesBar*>(new IntSelectPagesBar(300, 3))
                                            : static_cast<IF_SelectPagesBar*>(new SelectPagesBar(300, 3));
        bar->SetPageCount(b.count);
        bar->SetCurrentPage(b.page, false);
        bar->setFixedHeight(b.interior ? 26 : 28);
        QHBoxLayout* line = row(column);
        auto* what = note(QStringLiteral("%1 页, 第 %2 页").arg(b.count).arg(b.page));
        // The fixed width gives the captions one size, so the bars, which take the rest of each
        // line, start at the same x. The alignment set next replaces the centring that note()
        // applies.
        what->setFixedWidth(90);
        what->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        line->addWidget(what);
        line->addWidget(bar, 1);
    }
}

void addLineEdits(QVBoxLayout* column) {
    column->addWidget(heading(QStringLiteral("输入框 MyQLineEdit_B / MyQLineEdit_C")));
    QHBoxLayout* edits = row(column);
    auto* empty = new MyQLineEdit_B;
    empty->setFixedSize(170, 30);
    auto* filled = new MyQLineEdit_B;
    filled->setFixedSize(170, 30);
    filled->setText(QStringLiteral("现代客厅沙发"));
    edits->addWidget(captioned(empty, QStringLiteral("空: 提示文字")));
    edits->addWidget(captioned(filled, QStringLiteral("有文字")));
    edits->addStretch(1);
    QHBoxLayout* account = row(column);
    auto* withIcon = new MyQLineEdit_C;
    withIcon->setFixedSize(220, 30);
    // The left margin keeps typed text off the icon: the icon covers x 6 to 22, and the text area
    // starts at 26. The placeholder rectangle starts at 28, so moving or resizing the icon means
    // adjusting all three.
    withIcon->setTextMargins(26, 0, 0, 0);
    withIcon->SetIcon(QStringLiteral(":/gallery/user.png"), QRect(6, 7, 16, 16));
    withIcon->SetPlaceholderLabel(QStringLiteral("手机号/用户名"), QStringLiteral("color:rgb(160,160,160)"),
                                  QRect(28, 1, 150, 28));
    account->addWidget(captioned(withIcon, QStringLiteral("图标输入框")));
    account->addStretch(1);
}

MyQLineEdit_Switchable* switchable(bool editing, bool readOnly, const QString& text) {
    auto* edit = new MyQLineEdit_Switchable;
    edit->SetSizes(200, 26, 50, 30);
    edit->SetWrap(false);
    edit->SetStyles(
        QStringLiteral("QTextEdit{border:1px solid rgb(0,151,241);color:rgb(51,51,51);font:13px;}"),
        QStringLiteral("QTextEdit{border:0px;background:transparent;color:rgb(51,51,51);font:13px;}"));
    edit->SetText(text);
    edit->SetEditing(editing);
    if (readOnly)
        edit->SetReadOnlyHint(true);
    return edit;
}

void addSwitchables(QVBoxLayout* column) {
    column->addWidget(heading(QStringLiteral("可切换文本 MyQLineEdit_Switchable")));
    const struct {
        bool editing;
        bool readOnly;
        const char* text;
        const char* caption;
    } states[] = {{false, false, "北欧风格卧室", "查看"},
                  {true, false, "北欧风格卧室", "编辑: 保存/取消"},
                  {false, true, "共享相册 (只读)", "只读"}};
    // The table holds plain char literals, so its strings go through fromUtf8; this relies on the
    // source being compiled as UTF-8.
    for (const auto& s : states) {
        QHBoxLayout* line = row(column);
        auto* what = note(QString::fromUtf8(s.caption));
        what->setFixedWidth(96);
        what->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        line->addWidget(what);
        line->addWidget(switchable(s.editing, s.readOnly, QString::fromUtf8(s.text)));
        line->addStretch(1);
    }
}

void addSmallWidgets(QVBoxLayout* column) {
    column->addWidget(heading(QStringLiteral("复选框 MyCheckBox")));
    QHBoxLayout* boxes = row(column);
    auto* off = new MyCheckBox(QStringLiteral(":/images/kiv/usersetting/btn_check_choose.png"));
    off->SetText(QStringLiteral("开机自动启动"));
    auto* on = new MyCheckBox(QStringLiteral(":/images/kiv/usersetting/btn_check_choose.png"));
    on->SetText(QStringLiteral("下载完成后提醒"));
    // Calling the click slot directly ticks this box without a mouse, so the pair shows both
    // looks.
    on->slot_tick_btn_clicked();
    boxes->addWidget(off);
    boxes->addWidget(on);
    boxes->addStretch(1);

    column->addWidget(heading(QStringLiteral("标签页头 My_Label_Tabs")));
    auto* tabs = new My_Label_Tabs;
    tabs->setFixedWidth(380);
    column->addWidget(tabs);

    column->addWidget(
        heading(QStringLiteral("图片条 C_WidgetBar / 菜单 C_System_Menu / 网络图片 MyHttpPicQlabel")));
    QHBoxLayout* pictures = row(column);
    auto* bar = new C_WidgetBar(QStringLiteral(":/gallery/bar/"), 160, 30);
    pictures->addWidget(captioned(bar, QStringLiteral("左/中/右")), 0, Qt::AlignTop);
    auto* menu = new C_System_Menu;
    menu->setWindowFlags(Qt::Widget); // shown in place instead of as a pop-up
    pictures->addWidget(captioned(menu, QStringLiteral("退出登录菜单")), 0, Qt::AlignTop);
    for (bool masked : {false, true}) {
        auto* picture = new MyHttpPicQlabel;
        picture->setFixedSize(64, 64);
        picture->SetMasked(masked);
        // What the label shows while its picture is on the way (an address would reach for the network).
        SetLabelPictureCropped(picture, 64, 64, QStringLiteral(":/gallery/picture.png"), masked);
        pictures->addWidget(
            captioned(picture, masked ? QStringLiteral("圆角遮罩") : QStringLiteral("默认图片")), 0,
            Qt::AlignTop);
    }
    pictures->addStretch(1);
}

// The button is looked up by type and object name, and findChild returns null when nothing
// matches. In that case the box is still shown, only without the hover look.
QWidget* messageBox() {
    auto* box = new MyMsgBox_A(400, 188);
    box->setWindowFlags(Qt::Widget); // shown in place instead of as a dialog
    box->SetButtonTexts(QStringLiteral("上传模型"), QStringLiteral("上传贴图"));
    box->SetMessage(
        QStringLiteral("请选择上传的类型："),
        QStringLiteral("贴图只接受 JPG 图片；模型请选择 SketchUp 文件，同名的缩略图请放在同一目录下。"));
    // One answer in its hover look, so both looks show.
    if (auto* models = box->findChild<MyButtonAlphaBack*>(QStringLiteral("okButton")))
        models->SetHover(true);
    return box;
}

// The new layout joins the grid's top row before it is returned. Since the grid already sits on
// the window, widgets added to the column become the window's children straight away.
QVBoxLayout* column(QGridLayout* grid, int at) {
    auto* layout = new QVBoxLayout;
    layout->setSpacing(8);
    grid->addLayout(layout, 0, at, Qt::AlignTop);
    return layout;
}

} // namespace

// The helpers above are in an unnamed namespace and can't be reached from other source files; this
// function and GalleryCaptioned make two of them available there.
QLabel* GalleryHeading(const QString& text) {
    return heading(text);
}

QWidget* GalleryCaptioned(QWidget* widget, const QString& caption) {
    return captioned(widget, caption);
}

// The returned window has no parent and hasn't been shown, so the caller has to show it and delete
// it.
QWidget* MakeKitGallery() {
    InitWidgetImages();
    // Resource paths resolve only once their resource is registered, so this has to come before
    // the first widget that loads a gallery picture.
    initGalleryImages();
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("kitGallery"));
    window->setWindowTitle(QStringLiteral("KIV widget kit"));
    SetBackgroundColor(window, 255, 255, 255, 0);
    auto* grid = new QGridLayout(window);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(28);

    QVBoxLayout* first = column(grid, 0);
    addPictureButtons(first);
    addStyleButtons(first);
    addLinks(first);
    addPageBars(first);

    QVBoxLayout* second = column(grid, 1);
    addLineEdits(second);
    addSwitchables(second);
    addSmallWidgets(second);

    QVBoxLayout* third = column(grid, 2);
    third->addWidget(heading(QStringLiteral("消息框 MyMsgBox_A (400 x 188, 遮罩 1123 x 700)")));
    third->addWidget(messageBox());
    // The stretch at the end of each column absorbs spare height, so the rows aren't pulled apart
    // when a column is taller than its contents.
    for (QVBoxLayout* c : {first, second, third})
        c->addStretch(1);
    AddListsGallery(grid, 1, 3);
    // Focus on the window itself, so no editor hides its placeholder.
    window->setFocusPolicy(Qt::StrongFocus);
    // The window isn't visible yet, so Qt only remembers this choice and applies it when the
    // window becomes active. A plain QWidget has the policy NoFocus, which is why the policy is
    // set first.
    window->setFocus();
    return window;
}
