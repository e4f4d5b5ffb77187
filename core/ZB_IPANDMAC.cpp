/*
 * Gathers the machine's name, address, adapter and processor texts during construction, through
 * MachineIdentity. The buffers are allocated zeroed before the first query, so a fact whose query
 * fails reads as an empty text. The three queries do not depend on one another.
 */
#include "ZB_IPANDMAC.h"
#include "CopyStringBounded.h"
#include "MachineIdentity.h"
#include "StringConvert.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {
std::unique_ptr<char[]> NewBuffer() {
    std::unique_ptr<char[]> b(new char[ZB_IPANDMAC::kBufferSize]);
    std::memset(b.get(), 0, ZB_IPANDMAC::kBufferSize);
    return b;
}

// The converted bytes are a temporary that lives until the end of this statement, long enough for
// the copy.
void CopyInto(char* buffer, const QString& text) {
    CopyStringBounded(buffer, ToLocal8Bit(text).constData(), ZB_IPANDMAC::kBufferSize);
}
} // namespace

ZB_IPANDMAC::ZB_IPANDMAC() : m_mac(NewBuffer()), m_cpuId(NewBuffer()), m_computerName(NewBuffer()) {
    // Each query stands alone: one that fails must not keep the others from running.
    try {
        GetHostInfo();
    } catch (const std::exception&) {
    }
    try {
        GetMac(m_mac.get());
    } catch (const std::exception&) {
    }
    try {
        GetCpuId();
    } catch (const std::exception&) {
    }
}

ZB_IPANDMAC::~ZB_IPANDMAC() = default;

void ZB_IPANDMAC::GetHostInfo() {
    MachineIdentity* identity = MachineIdentity::Current();
    QString name;
    if (!identity->HostName(name)) {
        CopyStringBounded(m_computerName.get(), "ZorBelUser", kBufferSize);
        return;
    }
    QString ip;
    if (!identity->LookUpHost(name, ip))
        return;
    // Stored only after the lookup succeeded, so name and address change together.
    CopyInto(m_computerName.get(), name);
    m_ip = ip.toStdString();
}

int ZB_IPANDMAC::GetMac(char* buffer) {
    QByteArray bytes;
    if (!MachineIdentity::Current()->FirstAdapterMac(bytes) || bytes.size() < 6)
        return 1;
    // Unsigned bytes keep the format at two digits: A0 as a negative char would print as FFFFFFA0.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    std::snprintf(buffer, kBufferSize, "%02X-%02X-%02X-%02X-%02X-%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    return 0;
}

void ZB_IPANDMAC::GetCpuId() {
    quint32 eax = 0;
    quint32 edx = 0;
    if (!MachineIdentity::Current()->CpuIdLeaf1(eax, edx))
        return;
    char text[32] = {0};
    // Zero padding fixes the length at 16 characters: EDX BFEBFBFF and EAX 906EA give
    // "BFEBFBFF000906EA".
    std::snprintf(text, sizeof text, "%08X%08X", unsigned(edx), unsigned(eax));
    CopyStringBounded(m_cpuId.get(), text, kBufferSize);
}
