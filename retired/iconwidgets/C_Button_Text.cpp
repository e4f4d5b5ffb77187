/*
 * Stacks a My_button over a caption label and turns the button's click into the widget's own two
 * signals. The button can be replaced at run time, so each new one is connected to
 * slot_imageclick, while listeners of this widget keep their connections.
 */
#include "C_Button_Text.h"
#include "My_button.h"
#include "RetiredResources.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

// The widget starts without a Qt parent, so its creator owns it until a parent or layout takes it.
C_Button_Text::C_Button_Text(QWidget*, int stateCount, const QString& picturePath, const QString& caption)
    : m_stateCount(stateCount) {
    InitRetiredImages();
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(0);
    m_grid->setVerticalSpacing(0);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    m_grid->setRowStretch(0, 1);
    m_grid->setRowStretch(1, 0);
    m_grid->setRowMinimumHeight(1, 10);
    setLayout(m_grid);
    QPixmap picture;
    // A failed load does not stop construction: the button is still made and connected, only
    // without an image.
    const bool loaded = picture.load(picturePath);
    m_button = new My_button(stateCount);
    m_button->setObjectName(QStringLiteral("image"));
    connect(m_button, &My_button::clicked, this, &C_Button_Text::slot_imageclick);
    if (loaded)
        m_button->SetImage(picture);
    m_caption = new QLabel(caption);
    m_caption->setObjectName(QStringLiteral("caption"));
    setFixedSize(60, 60);
    m_grid->addWidget(m_button, 0, 0, Qt::AlignCenter);
    m_grid->addWidget(m_caption, 1, 0, Qt::AlignCenter);
}

void C_Button_Text::slot_imageclick() {
    emit clicked();
    // Reads m_id after the receivers of clicked have run, so an id set by a directly connected one
    // is already carried here.
    emit id_clicked(m_id);
}

void C_Button_Text::SetState(int n) {
    // With three states, 0 and 4 both become 1, while 3 stays 3.
    if (n <= 0 || n > m_stateCount)
        n = 1;
    m_button->SetState(n);
}

void C_Button_Text::SetBadge(int n) {
    if (m_button)
        m_button->SetBadgeCount(n, false);
}

bool C_Button_Text::SetImage(const QString& path, int stateCount) {
    QPixmap picture;
    if (!picture.load(path))
        return false;
    if (m_button) {
        // Drops all outgoing connections of the old button, including those made from outside
        // through ImageButton; such callers must fetch the new button and connect again.
        disconnect(m_button, nullptr, nullptr, nullptr);
        m_grid->removeWidget(m_button);
        m_button->hide();
        // Later, not at once: the old button may be the one whose click led here.
        m_button->deleteLater();
    }
    m_button = new My_button(stateCount);
    m_button->setObjectName(QStringLiteral("image"));
    connect(m_button, &My_button::clicked, this, &C_Button_Text::slot_imageclick);
    m_button->SetImage(picture);
    m_grid->addWidget(m_button, 0, 0);
    return true;
}

bool C_Button_Text::SetText(const QString& caption) {
    if (!m_caption) {
        m_caption = new QLabel;
        m_caption->setObjectName(QStringLiteral("caption"));
        m_grid->addWidget(m_caption, 1, 0);
    }
    m_caption->setText(caption);
    return true;
}

bool C_Button_Text::SetClickable(bool clickable) {
    if (!m_button)
        return false;
    m_button->SetClickable(clickable);
    return true;
}

bool C_Button_Text::SetToolTip(const QString& text) {
    if (!m_button)
        return false;
    m_button->SetToolTipText(text);
    return true;
}

void C_Button_Text::SetId(int id) {
    m_id = id;
}
