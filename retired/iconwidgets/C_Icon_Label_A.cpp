/*
 * Implements a selectable row whose picture follows two things, the selection and the mouse. Every
 * constructor path ends in the one taking a Look, so derived rows differ by data. The row never
 * selects itself: it emits its id, and a listener has to call Select or Unselect. The hover
 * handlers leave a selected row alone.
 */
#include "C_Icon_Label_A.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const char* const kOut = ":/images/button_A_out.png";
const char* const kOn = ":/images/button_A_on.png";
const char* const kSelected = ":/images/button_A_select.png";
} // namespace

C_Icon_Label_A::C_Icon_Label_A(const QString& text, QWidget* owner, int id)
    : C_Icon_Label_A(text, owner, id,
                     Look{QStringLiteral(":/images/sys_lan_group.png"), 40, QString::fromLatin1(kOut), 0}) {}

C_Icon_Label_A::C_Icon_Label_A(const QString& text, QWidget* owner, int id, const Look& look)
    : m_id(id), m_owner(owner) {
    // A width of 0 leaves the row free to follow its layout.
    if (look.fixedWidth > 0)
        setFixedWidth(look.fixedWidth);
    m_parts = BuildIconRow(this, text, look.iconPath, 23, look.iconColumnWidth);
    setFixedHeight(25);
    setCursor(Qt::PointingHandCursor);
    // A child widget paints its own palette background only with this on.
    setAutoFillBackground(true);
    SetBackgroundImage(this, look.background, 0, false);
}

// Switches the label from plain to rich text, so markup characters in the text are interpreted
// from here on; the text given to the constructor is shown literally.
void C_Icon_Label_A::SetText(const QString& text) {
    m_parts.text->setTextFormat(Qt::RichText);
    m_parts.text->setText(
        QStringLiteral("<font color='#11437d' style=' font-weight:600; font-size:14px; '>") + text +
        QStringLiteral("</font>"));
}

void C_Icon_Label_A::SetIcon(const QString& path) {
    ShowRowIcon(m_parts, path);
}

void C_Icon_Label_A::Select() {
    m_selected = true;
    SetBackgroundImage(this, QString::fromLatin1(kSelected), 0, false);
}

void C_Icon_Label_A::Unselect() {
    m_selected = false;
    SetBackgroundImage(this, QString::fromLatin1(kOut), 0, false);
}

void C_Icon_Label_A::SetId(int id) {
    m_id = id;
}

void C_Icon_Label_A::mousePressEvent(QMouseEvent*) {
    if (!m_selected)
        emit clicked(m_id);
}

void C_Icon_Label_A::mouseReleaseEvent(QMouseEvent*) {}

void C_Icon_Label_A::enterEvent(QEnterEvent*) {
    if (!m_selected)
        SetBackgroundImage(this, QString::fromLatin1(kOn), 0, false);
}

void C_Icon_Label_A::leaveEvent(QEvent*) {
    if (!m_selected)
        SetBackgroundImage(this, QString::fromLatin1(kOut), 0, false);
}
