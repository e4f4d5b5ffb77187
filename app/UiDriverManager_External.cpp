// The single-instance channel, command lines forwarded by the SketchUp plug-in, and front-level forms.
#include "UiDriverManager.h"
#include "LogWriter.h"

void UiDriverManager::slot_udp_msg_from_twins_process(QString message) {}

void UiDriverManager::slot_external_msg_handler(QString commandLine) {}

void UiDriverManager::Slot_ShowFormOnFrontLevelByKeyName(QString key, QString argument) {
    LogWriter::Instance()->Write(
        QStringLiteral("UiDriverManager::Slot_ShowFormOnFrontLevelByKeyName===%1,%2").arg(key, argument), 0);
    // The front-level container connects this signal to its own slot of the same name.
    emit Signal_ShowFormOnFrontLevelByKeyName(key, argument);
}

void UiDriverManager::RaiseMainWindow() {}
