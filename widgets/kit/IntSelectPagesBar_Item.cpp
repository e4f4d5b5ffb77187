#include "IntSelectPagesBar_Item.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>

IntSelectPagesBar_Item::IntSelectPagesBar_Item(IF_SelectPagesBar* owner) : IF_SelectPagesBar_Item(owner) {}

void IntSelectPagesBar_Item::Build() {
    setFixedSize(26, 18);
    setCursor(Qt::PointingHandCursor);
    MakeLabels(QSize(18, 18));
    m_button = new My_button(2, this);
    m_button->setObjectName(QStringLiteral("arrowButton"));
    auto* grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setColumnMinimumWidth(0, 4);
    grid->setColumnMinimumWidth(2, 4);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(2, 0);
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_borderLabel, 0, 1);
    grid->addWidget(m_textLabel, 0, 1);
    grid->addWidget(m_button, 0, 1, Qt::AlignCenter);
    ConnectClicks();
    m_button->hide();
    applyLook(0);
}

void IntSelectPagesBar_Item::SetNumber(int number, int type) {
    m_number = number;
    m_type = type;
    switch (type) {
    case 0:
        m_textLabel->setText(QString::number(number));
        break;
    case 1:
    case 2:
        m_button->SetImageFile(type == 1 ? QStringLiteral(":images/kiv_interior/main/select_page_prev.png")
                                         : QStringLiteral(":images/kiv_interior/main/select_page_next.png"));
        m_borderLabel->hide();
        m_textLabel->hide();
        m_button->show();
        connect(m_button, &My_button::clicked, this, &IF_SelectPagesBar_Item::slot_this_clicked,
                Qt::UniqueConnection);
        break;
    case 3:
        m_textLabel->clear();
        m_textLabel->setStyleSheet(
            QStringLiteral("background-image:url(%1);")
                .arg(QStringLiteral(":images/kiv_interior/main/select_page_ellipsis.png")));
        setEnabled(false);
        break;
    default:
        break;
    }
}

void IntSelectPagesBar_Item::ApplyStyle(bool current) {
    m_isCurrent = current;
    applyLook(current ? 2 : 0);
}

void IntSelectPagesBar_Item::applyLook(int look) {
    if (m_type == 0)
        m_textLabel->setText(look == 2 ? QStringLiteral("<u>%1</u>").arg(m_number)
                                       : QString::number(m_number));
    switch (look) {
    case 1:
        m_textLabel->setStyleSheet(
            QStringLiteral(".QLabel{background:transparent;color:rgb(104,58,24);font:12px;}"));
        m_borderLabel->setStyleSheet(QStringLiteral(
            ".QLabel{background: rgb(229,126,34);border:0px solid transparent;border-radius:0px;}"));
        break;
    case 2:
        m_textLabel->setStyleSheet(
            QStringLiteral(".QLabel{background:transparent;color:rgb(229,126,34);font:12px;}"));
        m_borderLabel->setStyleSheet(
            QStringLiteral(".QLabel{background:transparent;border:0px solid transparent;}"));
        break;
    default:
        m_textLabel->setStyleSheet(
            QStringLiteral(".QLabel{background:transparent;color:rgb(205,205,205);font:12px;}"));
        m_borderLabel->setStyleSheet(
            QStringLiteral(".QLabel{background:transparent;border:0px solid transparent;}"));
        break;
    }
}

void IntSelectPagesBar_Item::enterEvent(QEnterEvent* event) {
    if (m_type == 0 && !m_isCurrent)
        applyLook(1);
}

void IntSelectPagesBar_Item::leaveEvent(QEvent* event) {
    if (m_type == 0)
        applyLook(m_isCurrent ? 2 : 0);
}
