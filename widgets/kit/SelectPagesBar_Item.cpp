#include "SelectPagesBar_Item.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
const QString kTextNormal = QStringLiteral(".QLabel{color:rgb(88,88,88)}");
const QString kTextCurrent = QStringLiteral(".QLabel{color:rgb(22,22,22);}");
const QString kBorderNormal = QStringLiteral(".QLabel{border:0px;}");
const QString kBorderCurrent = QStringLiteral(".QLabel{border:1px solid rgb(88,88,88);}");
const QString kBorderHover = QStringLiteral(
    ".QLabel{background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,stop: 0.2 rgba(88,88,88,200),"
    "stop: 1 rgba(255,255,255,1));\t\t\t\t\t\tborder:1px solid white;border-radius: 3px;}");
} // namespace

SelectPagesBar_Item::SelectPagesBar_Item(IF_SelectPagesBar* owner) : IF_SelectPagesBar_Item(owner) {}

void SelectPagesBar_Item::Build() {
    setFixedSize(23, 20);
    setCursor(Qt::PointingHandCursor);
    MakeLabels(size());
    auto* grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->addWidget(m_borderLabel, 0, 0);
    grid->addWidget(m_textLabel, 0, 0);
    ConnectClicks();
    applyLook(false);
}

void SelectPagesBar_Item::SetNumber(int number, int type) {
    m_number = number;
    m_type = type;
    switch (type) {
    case 0:
        m_textLabel->setText(QString::number(number));
        break;
    case 1:
        m_textLabel->setText(QStringLiteral("<<"));
        break;
    case 2:
        m_textLabel->setText(QStringLiteral(">>"));
        break;
    case 3:
        m_textLabel->setText(QStringLiteral("..."));
        setEnabled(false);
        break;
    default:
        break;
    }
}

void SelectPagesBar_Item::ApplyStyle(bool current) {
    m_isCurrent = current;
    applyLook(current);
}

void SelectPagesBar_Item::applyLook(bool current) {
    m_textLabel->setStyleSheet(current ? kTextCurrent : kTextNormal);
    m_borderLabel->setStyleSheet(current ? kBorderCurrent : kBorderNormal);
}

void SelectPagesBar_Item::enterEvent(QEnterEvent* event) {
    if (m_type == 3 || m_isCurrent)
        return;
    m_borderLabel->setStyleSheet(kBorderHover);
}

void SelectPagesBar_Item::leaveEvent(QEvent* event) {
    if (m_type == 3)
        return;
    applyLook(m_isCurrent);
}
