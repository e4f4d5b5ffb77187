/*
 * Lays out an item with an icon, a name, a size and a note in one of three arrangements fixed by
 * the constructor's mode. The setters keep the full texts, and SetItemWidth shortens what is
 * displayed to the width it is given. It therefore belongs after SetName and SetSize, which put
 * the unshortened text back into their labels. Forwarded mouse events let another widget drive
 * this one's handlers.
 */
#include "C_IconText.h"
#include "UiHelpers.h"
#include "ZB_Label.h"

#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>

#include <initializer_list>

namespace {

// Measures with the application's default font, so the cut fits a label that uses that font.
QString elided(const QString& text, int width) {
    return QFontMetrics(QFont()).elidedText(text, Qt::ElideRight, width);
}

// Fits the picture into a 32 by 32 square without distorting it: 64 by 32 becomes 32 by 16.
QPixmap iconSized(const QPixmap& picture) {
    return picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

C_IconText::C_IconText(int mode) : m_mode(mode) {
    m_nameText.clear();
    m_checkBox = new QCheckBox;
    m_checkBox->setObjectName(QStringLiteral("check"));
    m_checkBox->hide();
    m_mainGrid = new QGridLayout;
    ZeroGridLayoutSpacing(m_mainGrid);
    setLayout(m_mainGrid);
    m_subGrid = new QGridLayout;
    ZeroGridLayoutSpacing(m_subGrid);
    m_subGrid->setColumnStretch(0, 0);
    m_subGrid->setColumnStretch(1, 0);
    m_subGrid->setColumnMinimumWidth(1, 5);
    m_subGrid->setColumnStretch(2, 1);
    m_iconWidget = new QWidget;
    m_iconWidget->setObjectName(QStringLiteral("icon"));
    m_iconWidget->setFixedSize(32, 32);
    m_nameLabel = new ZB_Label(this);
    m_nameLabel->setObjectName(QStringLiteral("name"));
    m_nameLabel->setText(QStringLiteral("text--item"));
    m_sizeLabel = new ZB_Label(this);
    m_sizeLabel->setObjectName(QStringLiteral("size"));
    m_sizeLabel->setText(QStringLiteral("13M"));
    m_noteLabel = new ZB_Label(this);
    m_noteLabel->setObjectName(QStringLiteral("note"));

    // Mode 0 uses two lines, with size and note in the sub-grid under the name.
    if (mode == 0) {
        for (int row = 0; row < 2; ++row) {
            m_mainGrid->setRowStretch(row, 0);
            m_mainGrid->setRowMinimumHeight(row, 20);
        }
        m_mainGrid->setColumnMinimumWidth(0, 0);
        m_mainGrid->setColumnMinimumWidth(1, 40);
        m_mainGrid->setColumnStretch(2, 1);
        m_mainGrid->setColumnMinimumWidth(3, 15);
        m_mainGrid->addWidget(m_checkBox, 0, 0);
        m_mainGrid->addWidget(m_iconWidget, 0, 1);
        m_mainGrid->addWidget(m_nameLabel, 0, 2);
        m_mainGrid->addLayout(m_subGrid, 1, 2);
        m_subGrid->addWidget(m_sizeLabel, 0, 0);
        m_subGrid->addWidget(m_noteLabel, 0, 2);
    } else if (mode == 1) {
        m_mainGrid->setColumnMinimumWidth(0, 20);
        m_mainGrid->setColumnMinimumWidth(1, 40);
        m_mainGrid->setColumnStretch(2, 1);
        m_mainGrid->setColumnMinimumWidth(3, 15);
        m_mainGrid->addWidget(m_checkBox, 0, 0);
        m_mainGrid->addWidget(m_iconWidget, 0, 1);
        m_mainGrid->addWidget(m_nameLabel, 0, 2);
    } else if (mode == 2) {
        m_mainGrid->setColumnMinimumWidth(0, 20);
        m_mainGrid->setColumnMinimumWidth(1, 10);
        m_mainGrid->setColumnStretch(2, 1);
        m_mainGrid->setColumnMinimumWidth(3, 15);
        m_mainGrid->addWidget(m_nameLabel, 0, 1);
        m_mainGrid->addWidget(m_noteLabel, 0, 2);
        setCursor(Qt::PointingHandCursor);
    }
    // What the mode leaves out still belongs to the item, hidden.
    for (QWidget* part :
         std::initializer_list<QWidget*>{m_checkBox, m_iconWidget, m_nameLabel, m_sizeLabel, m_noteLabel}) {
        if (!part->parent()) {
            part->setParent(this);
            part->hide();
        }
    }
}

C_IconText::~C_IconText() {
    // Only the second-line grid can be left without an owner (modes 1 and 2).
    if (!m_subGrid->parent())
        delete m_subGrid;
}

// The deductions are the columns beside the name: 40 + 15 = 55 in mode 0, and 20 + 40 + 15 = 75 in
// mode 1. An item width of 200 thus leaves 145 or 125 pixels. Mode 2 returns the full name.
QString C_IconText::shownName() const {
    if (m_mode == 0)
        return elided(m_nameText, m_itemWidth - 55);
    if (m_mode == 1)
        return elided(m_nameText, m_itemWidth - 75);
    return m_nameText;
}

// Only the texts are refitted, always from the stored originals, so widening the item brings cut
// characters back. The widget's own width is not set. An underlined name becomes plain again here,
// so SetUnderline has to follow.
void C_IconText::SetItemWidth(int w) {
    m_itemWidth = w;
    if (m_mode == 0) {
        m_nameLabel->setText(shownName());
        m_sizeLabel->setText(elided(m_sizeText, w - 55));
    } else if (m_mode == 1) {
        m_nameLabel->setText(shownName());
    }
}

void C_IconText::SetCheckable(bool checkable) {
    m_checkBox->setVisible(checkable);
    // Collapsing the column as well lets the icon move left when there is no box.
    m_mainGrid->setColumnMinimumWidth(0, checkable ? 20 : 0);
}

void C_IconText::SetUnderline(bool underline) {
    const QString name = shownName();
    m_nameLabel->setText(underline ? QStringLiteral("<u>") + name + QStringLiteral("</u>") : name);
}

void C_IconText::SetName(const QString& text) {
    m_nameText = text;
    m_nameLabel->setText(text);
}

void C_IconText::SetSize(const QString& text) {
    m_sizeText = text;
    m_sizeLabel->setText(text);
}

void C_IconText::SetNote(const QString& text) {
    m_noteText = text;
    // The label gets the marked-up text, while m_noteText keeps the plain one.
    m_noteLabel->setText(QStringLiteral("<font color='#858585' style=' font-weight:300; '>") + text +
                         QStringLiteral("</font>"));
}

void C_IconText::showIcon(const QPixmap& picture) {
    m_iconPixmap = iconSized(picture);
    SetBackgroundPixmap(m_iconWidget, m_iconPixmap);
}

void C_IconText::SetIcon(const QIcon& icon) {
    // A null icon leaves the current picture in place, as an unloadable path does in SetIconFile.
    if (icon.isNull())
        return;
    showIcon(icon.pixmap(32, 32, QIcon::Normal, QIcon::Off));
}

void C_IconText::SetIconFile(const QString& path) {
    QPixmap picture;
    if (picture.load(path))
        showIcon(picture);
}

void C_IconText::SetNotePicture(const QString& path, int w, int h) {
    m_noteLabel->setFixedSize(w, h);
    SetBackgroundImage(m_noteLabel, path, 0, false);
}

void C_IconText::ForwardEnterEvent(QEnterEvent* event) {
    enterEvent(event);
}

void C_IconText::ForwardLeaveEvent(QEvent* event) {
    leaveEvent(event);
}

void C_IconText::ForwardPressEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

// Each forwarded release counts as a click, whatever the pointer position; the item's own release
// handler runs before the signal.
void C_IconText::ForwardReleaseEvent(QMouseEvent* event) {
    mouseReleaseEvent(event);
    emit clicked();
}
