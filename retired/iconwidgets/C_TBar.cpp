/*
 * Implements a tab that shows a caption over a picture chosen by state and id, and turns mouse
 * events into signals. The tab does not change its own state on a click; a listener does that
 * through SetState. The picture setters and SetId only store values, so they have to come before
 * the SetState call that should use them.
 */
#include "C_TBar.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

C_TBar::C_TBar(QWidget* owner) : m_owner(owner) {
    InitRetiredImages();
    m_grid = new QGridLayout;
    m_grid->setVerticalSpacing(0);
    m_grid->setHorizontalSpacing(0);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    setLayout(m_grid);
    m_caption = new QLabel(QStringLiteral("标签页面"));
    m_caption->setObjectName(QStringLiteral("caption"));
    m_grid->addWidget(m_caption, 0, 0, Qt::AlignCenter);
    m_selectedPicture = QStringLiteral(":/images/transmittal_bar.png");
    m_normalPicture = QStringLiteral(":/images/transmittal_bar_b.png");
    m_firstSelectedPicture = QStringLiteral(":/images/transmittal_bar_0.png");
    // Needs the normal picture's path, so it follows the assignments above.
    SetState(0);
    SetClickable(true);
}

// States other than 0 and 2 are stored but leave the current picture in place. For state 2 the id
// decides: id 0 takes the first tab's picture, id 3 the general one.
void C_TBar::SetState(int state) {
    m_state = state;
    if (state == 0)
        SetBackgroundImage(this, m_normalPicture, 0, false);
    else if (state == 2)
        SetBackgroundImage(this, m_id == 0 ? m_firstSelectedPicture : m_selectedPicture, 0, false);
}

void C_TBar::SetSelectedPicture(const QString& path) {
    m_selectedPicture = path;
}

void C_TBar::SetNormalPicture(const QString& path) {
    m_normalPicture = path;
}

void C_TBar::SetText(const QString& text) {
    m_caption->setText(text);
}

void C_TBar::SetId(int id) {
    m_id = id;
}

void C_TBar::SetClickable(bool clickable) {
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void C_TBar::enterEvent(QEnterEvent*) {
    if (m_clickable)
        emit mouseIn();
}

void C_TBar::leaveEvent(QEvent*) {
    if (!m_clickable)
        return;
    // Forgets the press, so a release that comes after leaving is not a click.
    m_pressed = false;
    emit mouseOut();
}

void C_TBar::mousePressEvent(QMouseEvent*) {
    if (!m_clickable)
        return;
    m_pressed = true;
    emit dowm_clicked();
}

void C_TBar::mouseReleaseEvent(QMouseEvent*) {
    if (!m_clickable || !m_pressed)
        return;
    // Listeners run while the press is still marked; the flag is cleared only after both signals.
    emit clicked();
    emit Dclicked(m_id);
    m_pressed = false;
}
