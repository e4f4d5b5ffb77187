/*
 * Shows the category path picked so far as a column of labels under a fixed title. The slot takes
 * a level and a name, creates that level's label on first use and hides the deeper ones. The map
 * from level to label is the shared state: its key order gives both the place in the box and the
 * order of the returned lines.
 */
#include "PageUploadToModelLibMenuChoosedDisplay.h"
#include "UiHelpers.h"
#include "UploadFormParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

PageUploadToModelLibMenuChoosedDisplay::PageUploadToModelLibMenuChoosedDisplay(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PageUploadToModelLibMenuChoosedDisplay"));
    InitThisUI();
}

void PageUploadToModelLibMenuChoosedDisplay::InitThisUI() {
    SetBackgroundColor(this, 84, 98, 119, 0);
    m_title = new QLabel(QStringLiteral("   已经选择的分类："), this);
    m_title->setObjectName(QStringLiteral("displayTitle"));
    m_title->setStyleSheet(QStringLiteral("color:rgb(0,34,86);font:14px;"));
    m_separator = UploadFormParts::FlatLine(this, QStringLiteral("displaySeparator"), QColor(64, 75, 93), 1);
    m_levelsLayout = new QVBoxLayout();
    ZeroBoxLayoutSpacing(m_levelsLayout);

    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    m_layout->setRowMinimumHeight(0, 25);
    m_layout->addWidget(m_title, 0, 0);
    m_layout->addWidget(m_separator, 1, 0);
    m_layout->addLayout(m_levelsLayout, 2, 0);
    // The empty last row takes the spare height, so the lines stay at the top.
    m_layout->setRowStretch(3, 1);
}

QString PageUploadToModelLibMenuChoosedDisplay::IndentByLevel(int level, const QString& name) {
    // Level 0 gives 5 blanks and level 2 gives 15; a level below -1 is held at no blanks.
    return QString(qMax(0, level * 5 + 5), QLatin1Char(' ')) + name;
}

QStringList PageUploadToModelLibMenuChoosedDisplay::GetShownLines() const {
    QStringList lines;
    // isHidden() tells only whether the label itself was hidden, so the lines are also returned
    // while the window is not on screen.
    for (QLabel* label : m_levels)
        if (!label->isHidden())
            lines << label->text();
    return lines;
}

void PageUploadToModelLibMenuChoosedDisplay::slot_display_menu_item_name(int level, QString name) {
    QLabel* label = m_levels.value(level);
    if (!label) {
        label = new QLabel(this);
        label->setObjectName(QStringLiteral("level_%1").arg(level));
        label->setStyleSheet(QStringLiteral("color:rgb(250,250,250)"));
        // The label goes into the map first, because its place in the box is its distance from the
        // map's start: with levels 0 and 2 present, level 1 gets index 1.
        m_levels.insert(level, label);
        // The box holds the labels in level order.
        m_levelsLayout->insertWidget(int(std::distance(m_levels.begin(), m_levels.find(level))), label);
    }
    label->setText(IndentByLevel(level, name));
    label->show();
    // Deeper lines belong to the previous pick at this level. They are hidden, not deleted, and
    // come back with a new text when their level is picked again.
    for (auto it = m_levels.upperBound(level); it != m_levels.end(); ++it)
        it.value()->hide();
}
