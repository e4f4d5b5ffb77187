/*
 * Turns a press and release on a cell into a report to the bar that owns it. The release emits
 * clicked, slot_this_clicked adds the cell's type and number, and signal_this_clicked carries them
 * to the bar, provided ConnectClicks has run. The current page's cell ignores the mouse.
 */
#include "IF_SelectPagesBar_Item.h"
#include "IF_SelectPagesBar.h"

#include <QStyle>
#include <QVariant>

IF_SelectPagesBar_Item::IF_SelectPagesBar_Item(IF_SelectPagesBar* owner) : QLabel(owner), m_owner(owner) {}

void IF_SelectPagesBar_Item::ConnectClicks() {
    connect(this, &IF_SelectPagesBar_Item::clicked, this, &IF_SelectPagesBar_Item::slot_this_clicked);
    if (m_owner)
        connect(this, &IF_SelectPagesBar_Item::signal_this_clicked, m_owner,
                &IF_SelectPagesBar::slot_currentPageChanged);
}

void IF_SelectPagesBar_Item::MakeLabels(const QSize& size) {
    m_borderLabel = new QLabel(this);
    m_borderLabel->setObjectName(QStringLiteral("borderLabel"));
    m_borderLabel->setFixedSize(size);
    // Made after the border label, so it is stacked above it.
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setFixedSize(size);
    m_textLabel->setAlignment(Qt::AlignCenter);
}

void IF_SelectPagesBar_Item::SetLook(QWidget* label, int look) {
    // A property never set also reads as 0, so isValid lets a first look of 0 through.
    if (label->property("look").toInt() == look && label->property("look").isValid())
        return;
    label->setProperty("look", look);
    // Style sheet rules on a property are matched when a label is polished, so one already
    // polished must be polished again to show the new look.
    if (label->testAttribute(Qt::WA_WState_Polished)) {
        QStyle* style = label->style();
        style->unpolish(label);
        style->polish(label);
        label->update();
    }
}

void IF_SelectPagesBar_Item::slot_this_clicked() {
    if (!m_isCurrent)
        emit signal_this_clicked(m_type, m_number);
}

void IF_SelectPagesBar_Item::mousePressEvent(QMouseEvent* event) {
    if (m_isCurrent)
        return;
    m_pressed = true;
}

void IF_SelectPagesBar_Item::mouseReleaseEvent(QMouseEvent* event) {
    if (m_isCurrent || !m_pressed)
        return;
    emit clicked();
    m_pressed = false;
    m_wasClicked = true;
}
