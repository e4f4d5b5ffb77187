/*
 * Holds the Referer bytes from construction on and writes them into the headers of each request
 * that reaches interceptRequest.
 */
#include "PictureRefererInterceptor.h"

PictureRefererInterceptor::PictureRefererInterceptor(QByteArray referer, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), m_referer(std::move(referer)) {}

void PictureRefererInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    info.setHttpHeader("Referer", m_referer);
}
