/*
 * Converts between six version parts and one packed decimal number; both setters store the two
 * forms together.
 */
#include "VersionNumber.h"

void VersionNumber::Set(int major, int minor, int build, int revision, int majorRevision, int minorRevision) {
    m_major = major;
    m_minor = minor;
    m_build = build;
    m_revision = revision;
    m_majorRevision = majorRevision;
    m_minorRevision = minorRevision;
    m_packed =
        major * 100000 + minor * 10000 + build * 1000 + revision * 100 + majorRevision * 10 + minorRevision;
}

void VersionNumber::SetPacked(int packed) {
    m_packed = packed;
    // Division moves the wanted digit to the end and the modulo isolates it: 333000 / 10000 is 33,
    // which gives minor 3.
    m_major = packed / 100000 % 10;
    m_minor = packed / 10000 % 10;
    m_build = packed / 1000 % 10;
    m_revision = packed / 100 % 10;
    m_majorRevision = packed / 10 % 10;
    m_minorRevision = packed % 10;
}
