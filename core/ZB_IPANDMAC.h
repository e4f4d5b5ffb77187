#pragma once

#include <memory>
#include <string>

// The machine's identity as the client gathers it once at start-up: the computer name, the first IPv4
// address of that name, the hardware address of the first network adapter and the processor id. Each
// fact is gathered on its own; one that cannot be read stays empty and the others are still gathered.
// Texts are 8-bit and cut at 1024 bytes. The facts come from the platform's MachineIdentity.
class ZB_IPANDMAC {
public:
    ZB_IPANDMAC();
    ~ZB_IPANDMAC();
    ZB_IPANDMAC(const ZB_IPANDMAC&) = delete;
    ZB_IPANDMAC& operator=(const ZB_IPANDMAC&) = delete;

    const char* IpText() const { return m_ip.c_str(); }
    const char* MacText() const { return m_mac.get(); }
    const char* ComputerNameText() const { return m_computerName.get(); }
    const char* CpuIdText() const { return m_cpuId.get(); }

    // The computer name and its first IPv4 address. A name that cannot be read becomes "ZorBelUser"; a
    // name that does not resolve leaves both texts as they were.
    void GetHostInfo();
    // "%02X-%02X-%02X-%02X-%02X-%02X" into the buffer; 0 on success, non-zero (buffer untouched) when no
    // adapter has a hardware address.
    int GetMac(char* buffer);
    // cpuid leaf 1 as "%08X%08X", EDX first; empty without cpuid.
    void GetCpuId();

    static constexpr unsigned kBufferSize = 1025;

private:
    std::string m_ip;
    std::unique_ptr<char[]> m_mac;
    std::unique_ptr<char[]> m_cpuId;
    std::unique_ptr<char[]> m_computerName;
};
