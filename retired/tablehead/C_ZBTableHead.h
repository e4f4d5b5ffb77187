#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <list>

class C_Box_Change;
class QHBoxLayout;

// Kept for compatibility: nothing in the client creates it.
// An old table header: a row of title cells, each 120 pixels at first and resizable by its handle (never
// below 80), followed by a filler. The header does not listen to the cells' width signals itself.
class C_ZBTableHead : public QWidget {
    Q_OBJECT
public:
    // The tag is only kept; style 0 or another picks the look of the header and of its cells.
    C_ZBTableHead(int tag, int style);

    virtual void SetColumns(const QList<QString>& titles);
    void AddCell(QWidget* cell);
    void AddFiller();
    // Nothing for an index outside the cells; a width below 80 becomes 80.
    void SetColumnWidth(int index, int width);
    const std::list<QWidget*>& Cells() const { return m_cells; }
    QWidget* Filler() const { return m_filler; }
    const QList<QString>& Titles() const { return m_titles; }
    bool Flag() const { return m_flag; }
    void SetFlag(bool flag);

protected:
    // A new cell of this header's style for column i with the title, 120 pixels wide.
    C_Box_Change* MakeCell(int i, const QString& title, bool resizable);
    void StoreTitles(const QList<QString>& titles);

private:
    int m_tag = 0;
    QHBoxLayout* m_box = nullptr;
    std::list<QWidget*> m_cells;
    QWidget* m_filler = nullptr;
    bool m_flag = false;
    int m_style = 0;
    QList<QString> m_titles;
};
