// The module's entry: the notice sound through Qt Multimedia, loaded by NoticeSound on the first sound.
#include "IF_NoticeSoundPlayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

class SoundEffectPlayer : public IF_NoticeSoundPlayer {
public:
    void Play(const QString& wavPath) override {
        if (!QFileInfo(wavPath).isFile() || QMediaDevices::defaultAudioOutput().isNull())
            return;
        // One effect for the whole run: the file is read once and played again from memory.
        if (!m_effect)
            m_effect = new QSoundEffect(QCoreApplication::instance());
        const QUrl source = QUrl::fromLocalFile(wavPath);
        if (m_effect->source() != source)
            m_effect->setSource(source);
        // A sound still loading plays once it has loaded.
        m_effect->play();
    }

private:
    QPointer<QSoundEffect> m_effect;
};

} // namespace

extern "C" Q_DECL_EXPORT IF_NoticeSoundPlayer* KivCreateNoticeSoundPlayer() {
    static SoundEffectPlayer player;
    return &player;
}
