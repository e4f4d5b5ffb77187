#pragma once

#include <QString>
#include <QWidget>

class My_button;
class QGridLayout;
class ElidingLabel;
class QLabel;

// The 30-pixel strip over the Interior pages: the current page's title, the logo and, flush with the right
// edge at any width, the tray, minimise and size buttons with their separators. Dragging it moves the
// frameless main window; a double click toggles its size.
class IntMainMiddleTop : public QWidget {
    Q_OBJECT
public:
    explicit IntMainMiddleTop(QWidget* parent);

    void SetTitle(const QString& title);
    QString GetTitle() const;

    // Buttons and separators from the right edge: 0 tray, 1 minimise, 2 size.
    My_button* GetButton(int index) const { return m_buttons[index]; }
    QWidget* GetSeparator(int index) const { return m_separators[index]; }

signals:
    void signal_main_middle_top_double_clicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitThisUI();
    void PlaceButtons();
    void KeepLogoInPlace();

    QWidget* m_rightPiece = nullptr;
    QWidget* m_middlePiece = nullptr;
    QGridLayout* m_middleGrid = nullptr;
    ElidingLabel* m_title = nullptr;
    QWidget* m_logo = nullptr;
    My_button* m_buttons[3] = {};
    QWidget* m_separators[3] = {};
    QGridLayout* m_grid = nullptr;
};
