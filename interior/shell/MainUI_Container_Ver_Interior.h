#pragma once

#include "mainwindow/MainUI_Container.h"

class IntMainMiddle;
class QGridLayout;
class UiLoadingMask;

// The Interior edition's window content, built once per sign-in (login sources other than the Generic
// one): the 280-pixel left column, the page host over the status bar, and over them the album top page,
// the front-level popup container and, on top of everything, the loading mask. The three overlays start
// hidden; the top page and the popup layer are made on their first look-up, or else on a turn after the sign-in's
// own. The edition has no mini mode, so a change of the window's rectangle asks nothing of it.
class MainUI_Container_Ver_Interior : public MainUI_Container {
    Q_OBJECT
public:
    explicit MainUI_Container_Ver_Interior(QWidget* mainWindow);

    // The container builds itself in its constructor.
    void InitUi() override;
    void ApplyWindowRect(const QRect& windowRect) override;

    QWidget* GetBottomBar() const { return m_bottomBar; }
    IntMainMiddle* GetMainMiddle() const { return m_mainMiddle; }
    // The left column, made now if it still waits.
    QWidget* GetMiniMain() const;
    UiLoadingMask* GetLoadingMask() const { return m_loadingMask; }
    // The popup layer, made now if it still waits.
    QWidget* GetFrontLevelContainer() const;
    // The album top page, made now if it still waits.
    QWidget* GetTopPage() const;

private:
    void InitThisUI();
    void MakeTopPage();
    void MakeFrontLevel();
    void MakeLeftColumn();

    QWidget* m_bottomBar = nullptr;
    IntMainMiddle* m_mainMiddle = nullptr;
    QWidget* m_miniMain = nullptr;
    UiLoadingMask* m_loadingMask = nullptr;
    QWidget* m_frontLevel = nullptr;
    QWidget* m_topPage = nullptr;
    QGridLayout* m_grid = nullptr;
    QGridLayout* m_columnGrid = nullptr;
    QGridLayout* m_rowGrid = nullptr;
    QGridLayout* m_middleCell = nullptr;
    QGridLayout* m_bottomCell = nullptr;
};
