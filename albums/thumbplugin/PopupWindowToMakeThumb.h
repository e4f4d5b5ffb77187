#pragma once

#include <QPointer>
#include <QWidget>

class C_TextButton_A;
class QGridLayout;

// The small popup under an album content list's upload tile: a help article on making thumbnails and a
// one-click installation of the client's SketchUp thumbnail plug-in into every SketchUp version found.
// A Qt::Popup, so a click elsewhere closes it; its owner (any widget, also its Qt parent) places and shows
// it.
class PopupWindowToMakeThumb : public QWidget {
    Q_OBJECT
public:
    explicit PopupWindowToMakeThumb(QWidget* owner);

public slots:
    // The help article in the web browser.
    void Slot_click_btn_model_result();
    // "sk_plugin/export_thumb.rbz" of the application folder into every SketchUp version, with a tip.
    void Slot_click_btn_texture_result();

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    C_TextButton_A* m_btnHelp = nullptr;
    C_TextButton_A* m_btnInstall = nullptr;
    QPointer<QWidget> m_owner;
};
