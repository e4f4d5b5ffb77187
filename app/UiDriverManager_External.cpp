// The single-instance channel, command lines forwarded by the SketchUp plug-in, and front-level forms.
#include "UiDriverManager.h"

void UiDriverManager::slot_udp_msg_from_twins_process(QString message) {}

void UiDriverManager::slot_external_msg_handler(QString commandLine) {}

void UiDriverManager::Slot_ShowFormOnFrontLevelByKeyName(QString key, QString argument) {}

void UiDriverManager::RaiseMainWindow() {}
