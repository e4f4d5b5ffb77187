#include "NoticeSound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

void PlayThroughSoundEffect(const QString& wavPath) {
    if (!QFileInfo(wavPath).isFile() || QMediaDevices::defaultAudioOutput().isNull())
        return;
    // One effect for the whole run: the file is read once and played again from memory.
    static QPointer<QSoundEffect> effect;
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    const QUrl source = QUrl::fromLocalFile(wavPath);
    if (effect->source() != source)
        effect->setSource(source);
    // A sound still loading plays once it has loaded.
    effect->play();
}

NoticeSound::Player& CurrentPlayer() {
    static NoticeSound::Player player;
    return player;
}

} // namespace

namespace NoticeSound {

void Play(const QString& wavPath) {
    if (const Player& player = CurrentPlayer())
        player(wavPath);
    else
        PlayThroughSoundEffect(wavPath);
}

void SetPlayer(Player player) {
    CurrentPlayer() = std::move(player);
}

} // namespace NoticeSound
