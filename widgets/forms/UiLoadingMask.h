#pragma once

#include <QMutex>
#include <QString>
#include <QWidget>

#include <list>

class My_button_Style_B;
class QColor;
class QGridLayout;
class QLabel;
class QMovie;

// The translucent layer an edition container lays over its pages while the client waits: a turning picture
// with one line of text, an error mode with a close button, and the count of SketchUp files downloading;
// the picture, text and button stand on an opaque panel in the middle.
// It registers with the page host as page 99999, through which the page manager turns it on and off, and
// places it over what waits (no layout places it).
class UiLoadingMask : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPageId = 99999;

    explicit UiLoadingMask(QWidget* parent);

    // The text's colour (a style sheet colour); dark grey until an edition with dark pages sets its own.
    void SetTextColor(const QString& color);
    // The colour of the panel the message stands on; white until an edition with dark pages sets its own.
    void SetPanelColor(const QColor& color);
signals:
    // The user closed the error mode.
    void signal_error_closed();

public slots:
    void slot_show_load(int downloadId);
    void slot_done_load(int downloadId);
    void slot_turn_on_mask(bool on, QString text);
    void slot_turn_on_mask(bool on);
    void slot_turn_on_mask_error(QString text);
    void slot_turn_on_mask_error();
    void slot_click_btn_error_close();

private:
    QGridLayout* frameGrid = nullptr;
    QGridLayout* centreGrid = nullptr;
    QWidget* messagePanel = nullptr;
    QLabel* gifLabel = nullptr;
    QMovie* waitMovie = nullptr;
    QLabel* textLabel = nullptr;
    My_button_Style_B* errorCloseButton = nullptr;
    std::list<int> downloadIds;
    QMutex downloadIdsMutex;
};
