#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QVBoxLayout;

// The categories picked so far in the upload menu, one line per tree level, each indented by its level.
class PageUploadToModelLibMenuChoosedDisplay : public QWidget {
    Q_OBJECT
public:
    explicit PageUploadToModelLibMenuChoosedDisplay(QWidget* parent);

    // level x 5 + 5 blanks, then the name.
    static QString IndentByLevel(int level, const QString& name);
    // The shown lines in level order.
    QStringList GetShownLines() const;

public slots:
    void slot_display_menu_item_name(int level, QString name);

private:
    void InitThisUI();

    QGridLayout* m_layout = nullptr;
    QVBoxLayout* m_levelsLayout = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_separator = nullptr;
    QMap<int, QLabel*> m_levels;
};
