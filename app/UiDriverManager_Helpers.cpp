// Helper programs, SketchUp and 3ds Max plug-in installation, the replay of an external command line.
#include "UiDriverManager.h"

void UiDriverManager::CallSoftTbHelper(bool install) {}

void UiDriverManager::SetTbHelperOnOff(bool on) {}

void UiDriverManager::StartTbHelperAtLaunch() {}

void UiDriverManager::CallKivDesktop(bool on) {}

void UiDriverManager::StartKivDesktopAtLaunch() {}

QStringList UiDriverManager::GetSketchUpPluginFolders() {
    return {};
}

bool UiDriverManager::ExtractSkPluginToAllVersions(QString rbzPath) {
    return false;
}

int UiDriverManager::InstallSkPluginToVersions(QString rbzPath, QString& rbName) {
    return 0;
}

bool UiDriverManager::PreInstallSkPlugin() {
    return false;
}

bool UiDriverManager::InstallMaxStartScript() {
    return false;
}

bool UiDriverManager::UninstallMaxPlugin() {
    return false;
}

void UiDriverManager::CallMaxUpload() {}

void UiDriverManager::ClearVrTempFolder() {}

void UiDriverManager::ReplayLastExternalArgs() {}
