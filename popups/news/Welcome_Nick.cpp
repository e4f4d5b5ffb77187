/*
 * Lays a greeting text over a strip made of three pictures. Both constructors end in InitThisUI,
 * which puts the strip and the label into the same grid cell. SetNickName then replaces the sample
 * text and fits the strip's width to the new one.
 */
#include "Welcome_Nick.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

Welcome_Nick::Welcome_Nick(QWidget* parent)
    : Welcome_Nick(parent, QStringLiteral(":/images/kiv/hotnews/"), QStringLiteral("color:white;font:12px;"),
                   QStringLiteral("您好")) {}

Welcome_Nick::Welcome_Nick(QWidget* parent, const QString& pictureFolder, const QString& labelStyle,
                           const QString& sample)
    : QWidget(parent) {
    InitThisUI(pictureFolder, labelStyle, sample);
}

void Welcome_Nick::InitThisUI(const QString& pictures, const QString& labelStyle, const QString& sample) {
    m_back = new QWidget;
    m_back->setObjectName(QStringLiteral("nickBack"));
    m_backLeft = new QWidget;
    SetBackgroundImage(m_backLeft, pictures + QStringLiteral("bg_nick_back_left.png"), 0, true);
    m_backMiddle = new QWidget;
    SetBackgroundImage(m_backMiddle, pictures + QStringLiteral("bg_nick_back_midd.png"), 0, false);
    m_backRight = new QWidget;
    SetBackgroundImage(m_backRight, pictures + QStringLiteral("bg_nick_back_right.png"), 0, true);
    m_backGrid = new QGridLayout(m_back);
    ZeroGridLayoutSpacing(m_backGrid);
    m_backGrid->addWidget(m_backLeft, 0, 0);
    m_backGrid->addWidget(m_backMiddle, 0, 1);
    m_backGrid->addWidget(m_backRight, 0, 2);
    m_backGrid->setColumnStretch(0, 0);
    // Extra width goes to the middle piece alone, so the two end pieces are not stretched.
    m_backGrid->setColumnStretch(1, 1);
    m_backGrid->setColumnStretch(2, 0);

    m_label = new QLabel;
    m_label->setObjectName(QStringLiteral("nickLabel"));
    // The nick is the service's text: shown as it is, never read as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet(labelStyle);
    m_label->setText(sample);

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_grid->addWidget(m_back, 0, 0, Qt::AlignCenter);
    // Shares the strip's cell; added after the strip, the label lies above it.
    m_grid->addWidget(m_label, 0, 0, Qt::AlignCenter);
}

void Welcome_Nick::SetNickName(const QString& nick) {
    // "abcdef" has 6 characters and stays whole; "abcdefg" has 7 and becomes "abcde...".
    const QString shown = nick.size() > 6 ? nick.left(5) + QStringLiteral("...") : nick;
    m_label->setText(QStringLiteral("您好 , [ %1 ]").arg(shown));
    // The label must take the size of its new text before its width is read: a text 120 wide gives
    // a strip of 136, 8 to spare on either side.
    m_label->adjustSize();
    const int width = m_label->width() + 16;
    m_back->setFixedWidth(width);
    // The widget only grows here; after a shorter nick it keeps its width and the narrower strip
    // stands centred in it.
    if (this->width() < width)
        setGeometry(x(), y(), width, height());
}

QString Welcome_Nick::GetText() const {
    return m_label->text();
}
