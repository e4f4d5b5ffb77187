#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;

// Kept for compatibility: nothing in the client creates it.
// A cell of an old table holding one widget: kind 1 a label whose text is cut with "..." to the cell's width,
// kind 2 an icon-and-text item that is told the width, kind 3 any other widget.
class C_Table_Item : public QWidget {
    Q_OBJECT
public:
    C_Table_Item(QWidget* owner, int centred);

    // Replaces (and deletes) the previous content; the same widget again is kept, not deleted.
    bool SetContent(QWidget* widget, int kind);
    QWidget* Content() const { return m_content; }
    int Kind() const { return m_kind; }
    void SetWidth(int w);

private:
    int m_centred = 0;
    QWidget* m_owner = nullptr;
    int m_kind = 1;
    QGridLayout* m_grid = nullptr;
    QWidget* m_content = nullptr;
    QString m_fullText;
};
