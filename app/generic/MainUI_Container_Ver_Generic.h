#pragma once

#include "mainwindow/MainUI_Container.h"

#include <QGridLayout>

#include <memory>

class BottomBar;
class MainMiddle;
class MiniMain;
class UiLoadingMask;

// The Generic edition's window content, built once per sign-in: the middle area over the bottom bar on the
// left, the 280-pixel mini column on the right, and over them the album top page, the popup container and the
// loading mask, which lies on top of everything.
class MainUI_Container_Ver_Generic : public MainUI_Container {
    Q_OBJECT
public:
    explicit MainUI_Container_Ver_Generic(QWidget* mainWindow);

    void InitUi() override;
    // The middle area's right edge, then the mini column, follow the window's new rectangle.
    void ApplyWindowRect(const QRect& windowRect) override;

    BottomBar* GetBottomBar() const { return m_bottomBar; }
    MainMiddle* GetMainMiddle() const { return m_mainMiddle; }
    // The mini column, made now if it still waits.
    MiniMain* GetMiniMain() const;
    UiLoadingMask* GetLoadingMask() const { return m_loadingMask; }
    // The popup layer, made now if it still waits.
    QWidget* GetFrontLevelContainer() const;
    // The album top page, made now if it still waits.
    QWidget* GetTopPage() const;

private:
    void BuildEdition();
    void MakeFrontLevel();
    void MakeMiniColumn();
    void MakeTopPage();

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_columnsGrid = nullptr;
    QGridLayout* m_leftGrid = nullptr;
    // Made with the others and never placed; it goes with the container.
    std::unique_ptr<QGridLayout> m_unusedGrid;
    QGridLayout* m_middleCell = nullptr;
    QGridLayout* m_bottomCell = nullptr;
    BottomBar* m_bottomBar = nullptr;
    MainMiddle* m_mainMiddle = nullptr;
    MiniMain* m_miniMain = nullptr;
    UiLoadingMask* m_loadingMask = nullptr;
    QWidget* m_frontLevel = nullptr;
    QWidget* m_topPage = nullptr;
};
