#include "IntMainMiddleTop.h"
#include "ElidingLabel.h"
#include "InteriorResources.h"
#include "My_button.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "WindowDragForwarder.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kStripHeight = 30;
// The page the Interior container shows first.
constexpr int kStartPageId = 300;
constexpr int kButtonStep = 33;
// The inner grid of the middle piece: the gap before the title, the title's least room, the logo's width
// and the least room after it; and what a title keeps clear of the logo.
constexpr int kTitleLeft = 10;
constexpr int kTitleMinimum = 80;
constexpr int kLogoWidth = 149;
constexpr int kRightMinimum = 120;
constexpr int kTitleGap = 10;

struct StripButton {
    const char* name;
    const char* toolTip;
    const char* picture;
};

// From the right edge: tray, minimise, size. The Interior edition has no mini mode, so the last one
// toggles between the normal and the maximised window.
const StripButton kButtons[3] = {
    {"trayButton", "最小化到系统托盘", ":/images/kiv/common/btn_close_window_2.png"},
    {"minimiseButton", "最小化到任务栏", ":images/kiv/common/btn_mini_window_2.png"},
    {"sizeButton", "切换迷你界面", ":images/kiv/common/btn_withdraw.png"},
};

} // namespace

IntMainMiddleTop::IntMainMiddleTop(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("IntMainMiddleTop"));
    InitInteriorImages();
    InitThisUI();
}

void IntMainMiddleTop::InitThisUI() {
    setFixedHeight(kStripHeight);
    WindowDragForwarder::Install(this);

    m_rightPiece = new QWidget(this);
    m_rightPiece->setObjectName(QStringLiteral("middleTopRight"));
    SetBackgroundImage(m_rightPiece, QStringLiteral(":images/kiv_interior/main/bg_main_middle_top_right.png"), 0,
                       true);
    m_middlePiece = new QWidget(this);
    m_middlePiece->setObjectName(QStringLiteral("middleTopMiddle"));
    SetBackgroundImage(m_middlePiece, QStringLiteral(":images/kiv_interior/main/bg_main_middle_top_m.png"), 0,
                       false);

    // A long title (a long search text) gives way before the logo instead of running under it.
    m_title = new ElidingLabel(m_middlePiece);
    m_title->setObjectName(QStringLiteral("middleTopTitle"));
    m_title->setStyleSheet(QStringLiteral("color:rgb(170,173,177);font:12px;"));
    // The strip is built with the start page (the featured albums) in view: its title from the first
    // moment, not "客厅" until the first switch retitles it.
    const QString startTitle = UiDriverManager::Instance()->GetPageTitle(kStartPageId);
    m_title->SetFullText(startTitle.isEmpty() ? QStringLiteral("客厅") : startTitle);

    m_logo = new QWidget(m_middlePiece);
    m_logo->setObjectName(QStringLiteral("middleTopLogo"));
    m_logo->setFixedSize(kLogoWidth, 19);
    SetBackgroundImage(m_logo, QStringLiteral(":images/kiv_interior/main/logo_txt_kiv_client.png"), 0, false);

    for (int i = 0; i < 3; ++i) {
        auto* button = new My_button(2, this);
        button->setObjectName(QString::fromLatin1(kButtons[i].name));
        button->SetImageFile(QString::fromUtf8(kButtons[i].picture));
        button->SetToolTipText(QString::fromUtf8(kButtons[i].toolTip));
        m_buttons[i] = button;
        auto* separator = new QWidget(this);
        separator->setObjectName(QStringLiteral("middleTopSeparator%1").arg(i));
        separator->setFixedSize(2, 27);
        SetBackgroundImage(separator, QStringLiteral(":images/kiv/common/bg_separated.png"), 0, false);
        m_separators[i] = separator;
    }

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 0);
    m_grid->addWidget(m_middlePiece, 0, 1);
    m_grid->addWidget(m_rightPiece, 0, 2);

    m_middleGrid = new QGridLayout(m_middlePiece);
    ZeroGridLayoutSpacing(m_middleGrid);
    m_middleGrid->setColumnMinimumWidth(0, kTitleLeft);
    m_middleGrid->setColumnMinimumWidth(1, kTitleMinimum);
    m_middleGrid->setColumnStretch(2, 1);
    m_middleGrid->setColumnMinimumWidth(3, kRightMinimum);
    m_middleGrid->addWidget(m_title, 0, 1, Qt::AlignVCenter);
    m_middleGrid->addWidget(m_logo, 0, 2, Qt::AlignCenter);
    m_middlePiece->installEventFilter(this);

    // The buttons lie over the layout's pieces.
    for (int i = 0; i < 3; ++i) {
        m_separators[i]->raise();
        m_buttons[i]->raise();
    }
    PlaceButtons();

    UiDriverManager* manager = UiDriverManager::Instance();
    connect(this, &IntMainMiddleTop::signal_main_middle_top_double_clicked, manager,
            &UiDriverManager::Slot_switch_normal_max_size);
    connect(m_buttons[1], &My_button::clicked, manager, &UiDriverManager::WindowShowSmall);
    connect(m_buttons[0], &My_button::clicked, manager, &UiDriverManager::WindowCloseHide);
    connect(m_buttons[2], &My_button::clicked, manager, &UiDriverManager::Slot_switch_normal_max_size);
    // Pages that retitle the window without a switch (a search, a chosen category) announce it too.
    connect(manager, &UiDriverManager::Signal_Update_Page_Title, this,
            [this](int, QString title) { SetTitle(title); });
}

void IntMainMiddleTop::PlaceButtons() {
    const int w = width();
    for (int i = 0; i < 3; ++i) {
        m_buttons[i]->setGeometry(w - kButtonStep * i - kButtonStep, 2, 31, 24);
        m_separators[i]->setGeometry(w - kButtonStep * i - 35, 1, 2, 27);
    }
}

void IntMainMiddleTop::SetTitle(const QString& title) {
    m_title->SetFullText(title);
    KeepLogoInPlace();
}

void IntMainMiddleTop::KeepLogoInPlace() {
    // The logo stands where a title of the least room leaves it; a longer title takes at most the room up
    // to the logo, and the column after the logo grows by what the title takes over its least room, so the
    // logo's cell keeps its centre.
    const int room = m_middlePiece->width();
    const int logoLeft =
        kTitleLeft + kTitleMinimum + (room - kTitleLeft - kTitleMinimum - kRightMinimum - kLogoWidth) / 2;
    const int titleMaximum = qMax(kTitleMinimum, logoLeft - kTitleGap - kTitleLeft);
    m_title->setMaximumWidth(titleMaximum);
    const int titleWidth = qBound(kTitleMinimum, m_title->sizeHint().width(), titleMaximum);
    m_middleGrid->setColumnMinimumWidth(3, kRightMinimum + titleWidth - kTitleMinimum);
}

bool IntMainMiddleTop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_middlePiece && event->type() == QEvent::Resize)
        KeepLogoInPlace();
    return QWidget::eventFilter(watched, event);
}

QString IntMainMiddleTop::GetTitle() const {
    return m_title->FullText();
}

void IntMainMiddleTop::mouseDoubleClickEvent(QMouseEvent*) {
    emit signal_main_middle_top_double_clicked();
}

void IntMainMiddleTop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceButtons();
}
