/*
 * Implements a fixed-size card that swaps its background between normal, hover and selected
 * pictures. A press only reports the id; the listener calls Select on this card and Unselect on
 * the one chosen before, as cards know nothing of each other. The selected flag then blocks both
 * the hover pictures and further click signals.
 */
#include "C_select_card.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const char* const kNormal = ":/images/select_from_card_bg.png";
const char* const kHover = ":/images/select_from_card_on_bg.png";
const char* const kSelected = ":/images/select_from_card_selectbg.png";
} // namespace

C_select_card::C_select_card(QWidget* owner, int id) : m_id(id), m_owner(owner) {
    InitRetiredImages();
    setFixedSize(80, 34);
    setCursor(Qt::PointingHandCursor);
    m_grid = new QGridLayout;
    ZeroGridLayoutSpacing(m_grid);
    setLayout(m_grid);
    m_caption = new QLabel(QStringLiteral("选项A"));
    m_caption->setObjectName(QStringLiteral("caption"));
    m_grid->addWidget(m_caption, 0, 0, Qt::AlignCenter);
}

void C_select_card::SetText(const QString& text) {
    m_caption->setText(text);
}

void C_select_card::Select() {
    SetBackgroundImage(this, QString::fromLatin1(kSelected), 0, false);
    m_selected = true;
}

// Shows the normal picture even if the mouse is over the card; the hover picture returns with the
// next enter event.
void C_select_card::Unselect() {
    SetBackgroundImage(this, QString::fromLatin1(kNormal), 0, false);
    m_selected = false;
}

// Changes only the number that later clicks report; neither picture nor selection is touched.
void C_select_card::SetId(int id) {
    m_id = id;
}

void C_select_card::mousePressEvent(QMouseEvent*) {
    if (!m_selected)
        emit clicked(m_id);
}

void C_select_card::mouseReleaseEvent(QMouseEvent*) {}

void C_select_card::enterEvent(QEnterEvent*) {
    if (!m_selected)
        SetBackgroundImage(this, QString::fromLatin1(kHover), 0, false);
}

void C_select_card::leaveEvent(QEvent*) {
    if (!m_selected)
        SetBackgroundImage(this, QString::fromLatin1(kNormal), 0, false);
}
